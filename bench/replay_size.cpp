// Replay file sizes by the way a run is steered: the built-in driver plays every level for
// each seed given, its choices turned into the controls a phone's tilt, the keyboard, a game
// controller's stick, the touch buttons, or a phone with a noisy accelerometer would give,
// and each run is recorded. Prints, per way, the runs, passes, mean and largest file, the
// mean and largest scaled to a 60 s run, and how far the pitch applied strays from the one
// the driver wanted (mean, in pitch units). With --bands it also tries the noisy phone and
// the stick at other hysteresis bands, with what each band costs a steady tilt in delay.
//   replay_size [--bands] [SEED...]          (seed 1 when none is given)
#include "replay/ControlsWord.h"
#include "replay/ReplayCodec.h"
#include "replay/RunRecorder.h"

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InputState.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "levels/LevelData.h"
#include "simulation/AutoDriver.h"
#include "simulation/Simulation.h"
#include "simulation/TiltQuantiser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using simulation::DriverChoice;
using simulation::StepControls;

constexpr int kStepLimit = 100 * simulation::Simulation::kStepsPerSecond;
// A phone accelerometer's noise (g, RMS).
constexpr double kPhoneNoise = 0.002;
constexpr double kDegree = 3.141592653589793 / 180.0;
// The header, the checksum and the coder's closing bytes: paid once per file.
constexpr double kFixedBytes = 63.0;

enum class Way { Tilt, Phone, Keys, Pad, Touch };
struct WayRow {
    Way way;
    const char* name;
    bool touchSteering;
};
constexpr WayRow kWays[] = {{Way::Tilt, "tilt", false},
                            {Way::Phone, "tilt, noisy phone", false},
                            {Way::Keys, "keys", false},
                            {Way::Pad, "pad stick", false},
                            {Way::Touch, "touch buttons", true}};

// The same numbers on every machine: a linear congruential generator and Box-Muller.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double gaussian()
    {
        const double u = (next() + 1.0) / 4294967297.0;
        const double v = next() / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    double next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 32);
    }
    std::uint64_t state_;
};

// The controls each way of steering gives for the driver's choice. All but the touch
// buttons reach the truck as tilt readings through the game's own quantiser.
class Steering {
public:
    Steering(Way way, std::uint32_t seed, float band) : way_(way), noise_(seed), tilt_(band), choices_(band) {}

    StepControls controls(const DriverChoice& choice)
    {
        const bool touch = way_ == Way::Touch;
        DriverChoice asked = choice;
        switch (way_) {
        case Way::Keys:
            // Up or down held, or neither: the driver's small corrections are left alone.
            asked.pitch = std::fabs(choice.pitch) < 0.08f ? 0.0f : (choice.pitch > 0.0f ? 1.0f : -1.0f);
            break;
        case Way::Pad: {
            // The stick pushed to just where it gives the pitch wanted, read as SDL reads it.
            const float wanted = std::clamp(choice.pitch, -1.0f, 1.0f);
            const float zone = engine::kStickDeadZone;
            const float stick = wanted == 0.0f ? 0.0f : std::copysign(zone + std::fabs(wanted) * (1.0f - zone), wanted);
            asked.pitch = engine::applyDeadZone(std::round(stick * 32767.0f) / 32767.0f, zone);
            break;
        }
        default:
            break;
        }
        StepControls c = choices_.controlsFor(asked, touch);
        // A phone reports every frame, never exactly level.
        if (way_ == Way::Phone)
            c.pitch =
                tilt_.pitchOf(simulation::TiltQuantiser::readingOf(choice.pitch) + kPhoneNoise * noise_.gaussian());
        return c;
    }

private:
    Way way_;
    Noise noise_;
    simulation::TiltQuantiser tilt_;
    simulation::ChoiceControls choices_;
};

struct Tally {
    int runs = 0;
    int passes = 0;
    double bytes = 0.0;
    double per60 = 0.0;
    std::size_t largest = 0;
    double largestPer60 = 0.0;
    double strayUnits = 0.0;
    long steps = 0;
};

void drive(int level, std::uint32_t seed, const WayRow& way, float band, Tally& tally)
{
    simulation::RunSetup setup;
    setup.level = level;
    setup.steering = way.touchSteering ? simulation::SteeringMode::Touch : simulation::SteeringMode::Tilt;
    setup.designWidth = 568.0f;
    setup.dressingSeed = seed;
    simulation::Simulation run(setup);
    simulation::AutoDriver driver(run);
    Steering steering(way.way, seed, band);
    replay::RunRecorder recorder;
    recorder.start(run);
    for (int step = 0; step < kStepLimit && !run.over(); ++step) {
        const DriverChoice choice = driver.decide();
        const StepControls c = steering.controls(choice);
        tally.strayUnits += std::fabs(c.pitch - choice.pitch * static_cast<float>(StepControls::kPitchUnit));
        ++tally.steps;
        recorder.record(c);
        run.step(c);
    }
    recorder.stop(run);
    const std::size_t size = replay::encodeReplay(recorder.replay()).size();
    const double per60 = kFixedBytes + (static_cast<double>(size) - kFixedBytes) * 3600.0 / run.steps();
    ++tally.runs;
    tally.passes += run.outcome() == simulation::Outcome::Passed ? 1 : 0;
    tally.bytes += static_cast<double>(size);
    tally.per60 += per60;
    tally.largest = std::max(tally.largest, size);
    tally.largestPer60 = std::max(tally.largestPer60, per60);
}

Tally tallyOf(const WayRow& way, const std::vector<std::uint32_t>& seeds, float band)
{
    Tally tally;
    for (int level = 1; level <= levels::kLevelCount; ++level)
        for (std::uint32_t seed : seeds)
            drive(level, seed, way, band, tally);
    return tally;
}

void printRow(const char* name, const Tally& tally)
{
    std::printf("%-18s %5d %6d %10.0f %8zu %12.0f %12.0f %8.2f\n", name, tally.runs, tally.passes,
                tally.bytes / tally.runs, tally.largest, tally.per60 / tally.runs, tally.largestPer60,
                tally.strayUnits / static_cast<double>(tally.steps));
}

// How much later than plain rounding the band lets the pitch follow a phone tilted steadily
// from level to 30 degrees at this pace, in ms, averaged over the units passed.
double delayMs(float band, double degreesPerSecond)
{
    simulation::TiltQuantiser rounding(0.0f);
    simulation::TiltQuantiser held(band);
    std::vector<int> roundingReached;
    std::vector<int> heldReached;
    const int steps = static_cast<int>(30.0 / degreesPerSecond * simulation::Simulation::kStepsPerSecond);
    for (int step = 0; step <= steps; ++step) {
        const double reading = -std::sin(30.0 * kDegree * step / steps);
        const int r = rounding.pitchOf(reading);
        const int h = held.pitchOf(reading);
        while (static_cast<int>(roundingReached.size()) < r)
            roundingReached.push_back(step);
        while (static_cast<int>(heldReached.size()) < h)
            heldReached.push_back(step);
    }
    double late = 0.0;
    for (std::size_t unit = 0; unit < heldReached.size(); ++unit)
        late += heldReached[unit] - roundingReached[unit];
    return late / static_cast<double>(heldReached.size()) * 1000.0 / simulation::Simulation::kStepsPerSecond;
}

void compareBands(const std::vector<std::uint32_t>& seeds)
{
    constexpr float kBands[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f};
    std::printf("\nby hysteresis band (pitch units); delay in ms on a steady tilt at 10 and 60 degrees/s\n");
    std::printf("%-18s %5s %6s %10s %8s %12s %12s %8s %8s %8s\n", "band", "runs", "passes", "mean B", "max B",
                "mean B/60s", "max B/60s", "stray", "10 d/s", "60 d/s");
    for (const WayRow& way : kWays) {
        if (way.way == Way::Keys || way.way == Way::Touch)
            continue;
        std::printf("%s\n", way.name);
        for (float band : kBands) {
            char name[32];
            std::snprintf(name, sizeof name, "  %.2f", static_cast<double>(band));
            const Tally tally = tallyOf(way, seeds, band);
            std::printf("%-18s %5d %6d %10.0f %8zu %12.0f %12.0f %8.2f %8.1f %8.1f\n", name, tally.runs, tally.passes,
                        tally.bytes / tally.runs, tally.largest, tally.per60 / tally.runs, tally.largestPer60,
                        tally.strayUnits / static_cast<double>(tally.steps), delayMs(band, 10.0), delayMs(band, 60.0));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::uint32_t> seeds;
    bool bands = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bands") == 0)
            bands = true;
        else
            seeds.push_back(static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)));
    }
    if (seeds.empty())
        seeds.push_back(1);
    engine::HeadlessPlatform platform(1136, 640);
    engine::Director::shared().setPlatform(&platform);
    engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);

    std::printf("%u seeds x %d levels, pitch unit 1/%d of a full pitch, tilt band %.2f units\n",
                static_cast<unsigned>(seeds.size()), levels::kLevelCount, StepControls::kPitchUnit,
                static_cast<double>(simulation::TiltQuantiser::kBand));
    std::printf("%-18s %5s %6s %10s %8s %12s %12s %8s\n", "steering", "runs", "passes", "mean B", "max B", "mean B/60s",
                "max B/60s", "stray");
    for (const WayRow& way : kWays)
        printRow(way.name, tallyOf(way, seeds, simulation::TiltQuantiser::kBand));
    if (bands)
        compareBands(seeds);
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    engine::TextureCache::shared().removeAll();
    return 0;
}

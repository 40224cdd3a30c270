// Replay file sizes by the way a run is steered: the built-in driver plays every level for
// each seed given, its choices turned into the controls a phone's tilt, the keyboard, a game
// controller's stick, the touch buttons, or a phone with a noisy accelerometer would give,
// and each run is recorded. Prints, per way, the runs, passes, mean and largest file, and
// the mean scaled to a 60 s run.
//   replay_size [SEED...]          (seed 1 when none is given)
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using simulation::DriverChoice;
using simulation::StepControls;

constexpr int kStepLimit = 100 * simulation::Simulation::kStepsPerSecond;
// The tilt reading that asks for a full pitch, and a phone accelerometer's noise (g, RMS).
constexpr double kFullTilt = 0.5;
constexpr double kPhoneNoise = 0.002;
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

// The controls each way of steering gives for the driver's choice.
class Steering {
public:
    Steering(Way way, std::uint32_t seed) : way_(way), noise_(seed) {}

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
            c.pitch = simulation::pitchOfTilt(-choice.pitch * kFullTilt + kPhoneNoise * noise_.gaussian());
        return c;
    }

private:
    Way way_;
    Noise noise_;
    simulation::ChoiceControls choices_;
};

struct Tally {
    int runs = 0;
    int passes = 0;
    double bytes = 0.0;
    double per60 = 0.0;
    std::size_t largest = 0;
    double largestPer60 = 0.0;
};

void drive(int level, std::uint32_t seed, const WayRow& way, Tally& tally)
{
    simulation::RunSetup setup;
    setup.level = level;
    setup.steering = way.touchSteering ? simulation::SteeringMode::Touch : simulation::SteeringMode::Tilt;
    setup.designWidth = 568.0f;
    setup.dressingSeed = seed;
    simulation::Simulation run(setup);
    simulation::AutoDriver driver(run);
    Steering steering(way.way, seed);
    replay::RunRecorder recorder;
    recorder.start(run);
    for (int step = 0; step < kStepLimit && !run.over(); ++step) {
        const StepControls c = steering.controls(driver.decide());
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

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::uint32_t> seeds;
    for (int i = 1; i < argc; ++i)
        seeds.push_back(static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)));
    if (seeds.empty())
        seeds.push_back(1);
    engine::HeadlessPlatform platform(1136, 640);
    engine::Director::shared().setPlatform(&platform);
    engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);

    std::printf("%u seeds x %d levels, pitch unit 1/%d of a full pitch\n", static_cast<unsigned>(seeds.size()),
                levels::kLevelCount, StepControls::kPitchUnit);
    std::printf("%-18s %5s %6s %10s %8s %12s %12s\n", "steering", "runs", "passes", "mean B", "max B", "mean B/60s",
                "max B/60s");
    for (const WayRow& way : kWays) {
        Tally tally;
        for (int level = 1; level <= levels::kLevelCount; ++level)
            for (std::uint32_t seed : seeds)
                drive(level, seed, way, tally);
        std::printf("%-18s %5d %6d %10.0f %8zu %12.0f %12.0f\n", way.name, tally.runs, tally.passes,
                    tally.bytes / tally.runs, tally.largest, tally.per60 / tally.runs, tally.largestPer60);
    }
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    engine::TextureCache::shared().removeAll();
    return 0;
}

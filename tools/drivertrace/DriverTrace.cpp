// Plays one level with the built-in driver, as `cragtrek --headless --autoplay` plays it, and
// prints what the truck did: a line every half second (place, speed, pitch, damage, the
// driver's choice) and one for every step that cost damage, with what the chassis touched.
// A design aid for the driver and the level recipes, not part of the game.
//
//   driver_trace [--width W] [--every N] [--summary] [--first] level seed
//
// First it prints what the driver learnt on its retries (the plan line: the first attempt's
// outcome, the attempts, each stretch and its approach), then traces the run played with it.
// --first traces the first attempt instead (the everyday driver, no plan).
// --summary prints one line instead of the trace: the result, the damage and what it came
// from.

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "simulation/AutoDriver.h"
#include "simulation/ContactListener.h"
#include "simulation/HeadlessRun.h"
#include "simulation/ObjectTypes.h"
#include "simulation/RunPlanner.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The desktop window's default 1136x640 lays levels against a logical width of 568.
constexpr float kDefaultWidth = 568.0f;
constexpr int kStepLimit = 100 * simulation::Simulation::kStepsPerSecond;

const char* kindOf(const simulation::Simulation& run, const b2Body* body)
{
    if (body == run.hillBody())
        return "hill";
    if (body == run.moduleBody())
        return "module";
    if (body == run.groundBody())
        return "ground";
    if (body == run.wallBody())
        return "wall";
    switch (simulation::Simulation::objectTypeOf(body)) {
    case simulation::kLog:
        return "log";
    case simulation::kDrum:
        return "drum";
    case simulation::kStone:
        return "stone";
    default:
        return "other";
    }
}

const char* pedalName(simulation::Pedal pedal)
{
    switch (pedal) {
    case simulation::Pedal::Accelerate:
        return "gas";
    case simulation::Pedal::Brake:
        return "brake";
    case simulation::Pedal::None:
        break;
    }
    return "-";
}

// The chassis contacts the next step's rules will charge, as "kind@x impulse" items.
void chassisContacts(simulation::Simulation& run, char* out, std::size_t size)
{
    out[0] = '\0';
    const ContactListener& contacts = run.contacts();
    for (int i = 0; i < contacts.count; ++i) {
        const ContactRecord& r = contacts.record(i);
        const b2Body* a = r.fixtureA->GetBody();
        const b2Body* b = r.fixtureB->GetBody();
        const b2Body* other = nullptr;
        if (simulation::Simulation::objectTypeOf(a) == simulation::kChassis)
            other = b;
        else if (simulation::Simulation::objectTypeOf(b) == simulation::kChassis)
            other = a;
        if (!other || r.impulse <= 0.0f)
            continue;
        const std::size_t used = std::strlen(out);
        std::snprintf(out + used, size - used, " %s@%.1f:%.1f", kindOf(run, other), other->GetPosition().x, r.impulse);
    }
}

// The loose obstacle nearest the chassis, as " near=kind(x,y)", if one is within 4 m.
void nearestObstacle(simulation::Simulation& run, char* out, std::size_t size)
{
    out[0] = '\0';
    const b2Vec2 truck = run.truck()->body->GetPosition();
    const b2Body* nearest = nullptr;
    float best = 4.0f;
    for (const simulation::LooseObject& object : run.objects()) {
        if (!object.body || !simulation::isObstacle(object.type))
            continue;
        const float d = std::fabs(object.body->GetPosition().x - truck.x);
        if (d < best) {
            best = d;
            nearest = object.body;
        }
    }
    if (nearest)
        std::snprintf(out, size, " near=%s(%.2f,%.2f)", kindOf(run, nearest), nearest->GetPosition().x - truck.x,
                      nearest->GetPosition().y - truck.y);
}

constexpr int kSourceCount = 6;
const char* const kSourceNames[kSourceCount] = {"hill", "module", "drum", "log", "stone", "other"};

int sourceOf(const char* kind)
{
    for (int k = 0; k < kSourceCount; ++k) {
        if (std::strcmp(kind, kSourceNames[k]) == 0)
            return k;
    }
    return kSourceCount - 1;
}

// Damage by what the chassis touched; a step's damage goes to its hardest contact.
struct Sources {
    int damage[kSourceCount] = {};
    int pending = kSourceCount - 1;
    int worstStep = 0;
    float worstX = 0.0f;
};

void noteChassisContacts(simulation::Simulation& run, Sources& sources)
{
    float hardest = 0.0f;
    sources.pending = kSourceCount - 1;
    const ContactListener& contacts = run.contacts();
    for (int i = 0; i < contacts.count; ++i) {
        const ContactRecord& r = contacts.record(i);
        const b2Body* a = r.fixtureA->GetBody();
        const b2Body* b = r.fixtureB->GetBody();
        const b2Body* other = simulation::Simulation::objectTypeOf(a) == simulation::kChassis   ? b
                              : simulation::Simulation::objectTypeOf(b) == simulation::kChassis ? a
                                                                                                : nullptr;
        if (other && r.impulse > hardest) {
            hardest = r.impulse;
            sources.pending = sourceOf(kindOf(run, other));
        }
    }
}

void blame(const simulation::Simulation& run, int before, Sources& sources)
{
    const int step = run.damage() - before;
    sources.damage[sources.pending] += step;
    if (step > sources.worstStep) {
        sources.worstStep = step;
        sources.worstX = run.truck()->body->GetPosition().x;
    }
}

} // namespace

int main(int argc, char** argv)
{
    float width = kDefaultWidth;
    int every = 30;
    bool summary = false;
    bool first = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (std::strcmp(argv[i], "--summary") == 0)
            summary = true;
        else if (std::strcmp(argv[i], "--first") == 0)
            first = true;
        else if (std::strcmp(argv[i], "--width") == 0 && i + 1 < argc)
            width = std::strtof(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc)
            every = std::atoi(argv[++i]);
    }
    if (argc - i != 2 || every < 1) {
        std::fprintf(stderr, "usage: driver_trace [--width W] [--every N] [--summary] [--first] level seed\n");
        return 2;
    }
    engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    simulation::RunSetup setup;
    setup.level = std::atoi(argv[i]);
    setup.dressingSeed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    setup.designWidth = width;
    simulation::PlannerDef limit;
    limit.maxSteps = kStepLimit;
    const simulation::RunPlan plan = simulation::planTheRun(setup, limit);
    std::printf("%s\n", simulation::describeRunPlan(plan).c_str());
    simulation::Simulation run(setup);
    simulation::AutoDriver driver(run, first ? simulation::DriverPlan{} : plan.plan);
    simulation::ChoiceControls controls;
    char touched[512];
    char near[64];
    Sources sources;
    while (!run.over() && run.steps() < kStepLimit) {
        const simulation::DriverChoice choice = driver.decide();
        chassisContacts(run, touched, sizeof touched);
        const int before = run.damage();
        noteChassisContacts(run, sources);
        run.step(controls.controlsFor(choice, false));
        const simulation::TruckBody* truck = run.truck();
        const b2Vec2 p = truck->body->GetPosition();
        const b2Vec2 v = truck->body->GetLinearVelocity();
        const float degrees = truck->body->GetAngle() * 57.29578f;
        nearestObstacle(run, near, sizeof near);
        if (run.damage() != before)
            blame(run, before, sources);
        if (!summary && (run.damage() != before || run.steps() % every == 0))
            std::printf("%6.2fs x=%7.2f y=%6.2f v=(%5.2f,%5.2f) a=%6.1f dmg=%3d %-5s pitch=%5.2f%s%s\n",
                        static_cast<double>(run.steps()) / simulation::Simulation::kStepsPerSecond, p.x, p.y, v.x, v.y,
                        degrees, run.damage(), pedalName(choice.pedal), choice.pitch, near,
                        run.damage() != before ? touched : "");
    }
    if (summary) {
        std::printf("level=%d seed=%s outcome=%s damage=%d time=%.2f", setup.level, argv[i + 1],
                    simulation::outcomeName(run.outcome()), run.damage(),
                    static_cast<double>(run.steps()) / simulation::Simulation::kStepsPerSecond);
        for (int k = 0; k < kSourceCount; ++k)
            std::printf(" %s=%d", kSourceNames[k], sources.damage[k]);
        std::printf(" worst_x=%.0f\n", sources.worstX);
    } else {
        simulation::printRunResult(simulation::resultOf(run), stdout);
    }
    engine::TextureCache::shared().removeAll();
    return 0;
}

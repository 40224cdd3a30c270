// Drives every level with a plain truck at full throttle and a simple in-air pitch control,
// to see that the generated courses can be passed. The truck is built as the game builds
// truck 1 (0.55 m wheels); the check is a design aid for the level generator, not the game.
//
//   levels_drive_check [--radius R] [first [last]]
//
// prints one line per level and exits 1 if any generated level is not passed. Level 53 is
// the hand-made reference level and is reported but not counted: with truck 1 its jump
// between two modules at 204 m fails more often than not.

#include "levels/LevelData.h"
#include "simulation/MotorSpeed.h"
#include "simulation/PhysicsConstants.h"
#include "simulation/TruckBody.h"
#include "world/HillTerrain.h"
#include "world/ModuleLayout.h"
#include "world/StaticBodies.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using simulation::kPhysics;

constexpr float kPtm = kPointsPerMetre;
constexpr float kTruckWidthPoints = 100.0f;
constexpr float kWinW = 480.0f;
// Upper bound on one drive, counted in physics steps so that it stands for 90 simulated seconds
// whatever the step rate.
constexpr int kFrames = 90 * kPhysics.stepsPerSecond;

// The result starts as "time" because that is what remains when the frame loop runs out with no
// other ending; the other results are set just before an early return.
struct Run {
    const char* result = "time";
    float seconds = 0.0f;
    float furthest = 0.0f;
    int damage = 0;
};

// Adds up chassis damage while world.Step runs. drive() must set chassis and mass before the first
// step, and reads the total at the top of the next frame.
class DamageListener : public b2ContactListener {
public:
    b2Body* chassis = nullptr;
    float mass = 1.0f;
    int damage = 0;

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override
    {
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        // The two tests are equal when neither body is the chassis or both are, so only contacts
        // with the chassis on exactly one side go on.
        if ((a == chassis) == (b == chassis))
            return;
        const b2Body* other = a == chassis ? b : a;
        if (other->GetType() != b2_staticBody)
            return;
        // Only the first contact point's impulse counts. The cast drops the fraction at every
        // call, so a total of 3 plus a hit worth 0.9 stays 3, and light scraping adds nothing
        // however long it lasts.
        damage = static_cast<int>(static_cast<float>(damage) +
                                  impulse->normalImpulses[0] / mass * kPhysics.damagePerImpulse);
    }
};

bool touching(b2Body* body)
{
    // Box2D lists a contact as soon as the bounding boxes overlap, so IsTouching is needed to tell
    // real contact from mere nearness.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && e->other->GetType() == b2_staticBody)
            return true;
    return false;
}

Run drive(int level, float wheelRadius)
{
    // The terrain is static and outlives the call, so the key point count and width of the
    // previous level must be reset before new pieces are added.
    static world::HillTerrain terrain;
    terrain.hillKeyPointCount = 1;
    terrain.levelWidth = 0.0f;
    const levels::LevelRecord& record = levels::levelRecord(level);
    levels::forEachHalvedPiece(record, [&](const engine::Vec2* v, int n, engine::Size size) {
        terrain.generateHillsFromVerts(v, n, size, kWinW);
    });
    terrain.stretchHillVertice(kPhysics.hillScale.x, kPhysics.hillScale.y);
    terrain.insertSideHillVertice();

    b2World world(b2Vec2(kPhysics.gravity.x, kPhysics.gravity.y));
    world.SetAllowSleeping(kPhysics.allowSleeping != 0);
    world.SetContinuousPhysics(kPhysics.continuousPhysics != 0);
    world::resetBox2DBodyWhole(world, nullptr, terrain.hillKeyPoints, terrain.hillKeyPointCount,
                               kPhysics.groundFriction);
    b2Body* modules = world::createStaticBody(world);
    const engine::Vec2 scale{kPhysics.hillScale.x, kPhysics.hillScale.y};
    levels::forEachHalvedModule(
        record, [&](const engine::Vec2* v, int n, engine::Size size, engine::Vec2 position, int) {
            world::addModuleEdges(*modules, world::layoutModule(v, n, size, position, scale, 1.0f),
                                  kPhysics.groundFriction);
        });
    world::createWall(world, terrain.levelWidth, kPhysics.designHeight, kPhysics.wallFriction);

    int userData[3] = {0, 0, 0};
    simulation::TruckBody truck(
        world, {kWinW * kPhysics.truckStartShare, terrain.hillKeyPoints[1].y + kPhysics.truckStartLift}, wheelRadius,
        userData);
    b2Body* chassis = truck.body;
    b2Body* wheels[2] = {truck.leftWheelBody, truck.rightWheelBody};
    DamageListener listener;
    listener.chassis = chassis;
    // Impulses are divided by the whole truck's mass, not the chassis's alone, which is why this
    // waits until the truck is built.
    listener.mass = truck.fullMass();
    world.SetContactListener(&listener);

    Run run;
    float motor = 0.0f;
    int slowFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const b2Vec2 pos = chassis->GetPosition();
        run.seconds = static_cast<float>(frame) / static_cast<float>(kPhysics.stepsPerSecond);
        run.furthest = std::max(run.furthest, pos.x);
        run.damage = listener.damage;
        // Position is in metres and the level width in points, hence the factor. This test comes
        // before the damage test, so a truck that reaches the end with 100 damage still passes.
        if (pos.x * kPtm > terrain.levelWidth - kTruckWidthPoints) {
            run.result = "pass";
            return run;
        }
        if (pos.y < 0.0f) {
            run.result = "fell";
            return run;
        }
        if (listener.damage >= 100) {
            run.result = "wreck";
            return run;
        }
        // Counts slow frames in a row; one faster frame sets it back to 0, so a brief stall on a
        // slope does not end the run.
        slowFrames = chassis->GetLinearVelocity().Length() < 0.3f ? slowFrames + 1 : 0;
        if (slowFrames > 5 * 60) {
            run.result = "stuck";
            return run;
        }

        // Pitch: in the air keep level with a little nose-down; on the ground only stop a flip.
        const float angle = chassis->GetAngle();
        // Only the wheels are asked, so a truck lying on its roof with both wheels clear also gets
        // the in-air control.
        const bool airborne = !touching(wheels[0]) && !touching(wheels[1]);
        float a = 0.0f;
        // Steers towards -0.15 rad, faster the further off it is: at 0.25 rad this gives (-0.15 -
        // 0.25) * 3 = -1.2. The limit is reached about 1.05 rad from the target.
        if (airborne)
            a = std::clamp((-0.15f - angle) * 3.0f, -3.14159f, 3.14159f);
        else if (angle > 0.85f)
            a = -3.14159f;
        else if (angle < -1.0f)
            a = 3.14159f;
        // Small corrections are skipped, so in the air the truck keeps its own spin while within
        // 0.05 rad of the target.
        if (std::fabs(a) > 0.15f) {
            // Clearing the spin first makes the impulse set a turning rate; without it the
            // impulses would add up frame after frame.
            chassis->SetAngularVelocity(0.0f);
            chassis->ApplyAngularImpulse(chassis->GetInertia() * a * static_cast<float>(kPhysics.spinShare), true);
        }

        motor = simulation::nextMotorSpeed(motor, false, true);
        truck.setMotorSpeed(motor);
        world.Step(1.0f / static_cast<float>(kPhysics.stepsPerSecond), kPhysics.velocityIterations,
                   kPhysics.positionIterations);
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    float radius = 0.55f;
    int arg = 1;
    // The option is recognised only as the first argument, and the level numbers then start at
    // argv[3].
    if (argc > 2 && std::string(argv[1]) == "--radius") {
        radius = static_cast<float>(std::atof(argv[2]));
        arg = 3;
    }
    const int first = argc > arg ? std::atoi(argv[arg]) : 1;
    // No number means all levels from 1, one number means that level alone, and two give an
    // inclusive range: "12" drives 12 only, "12 15" drives four levels.
    const int last = argc > arg + 1 ? std::atoi(argv[arg + 1]) : (argc > arg ? first : levels::kLevelCount);
    int failed = 0;
    for (int level = first; level <= last; ++level) {
        const Run run = drive(level, radius);
        std::printf("level %2d  %-5s  %5.1f s  reached %6.1f m  damage %3d\n", level, run.result, run.seconds,
                    run.furthest, run.damage);
        if (level != 53 && std::string(run.result) != "pass")
            ++failed;
    }
    std::printf("wheel radius %.2f m: %d generated levels not passed\n", radius, failed);
    return failed ? 1 : 0;
}

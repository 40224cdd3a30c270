#include "../driving/DrivingStage.h"

#include "simulation/AutoDriver.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

namespace {

using ObstacleTaking = DrivingStage;

simulation::RunSetup levelTwo()
{
    // Level 2 starts with a long flat that has no obstacle of its own before 45 m.
    simulation::RunSetup setup;
    setup.level = 2;
    setup.dressingSeed = 1;
    return setup;
}

TEST_F(ObstacleTaking, TheNoseGoesUpAsADrumNearsTheFrontWheelAndNotBefore)
{
    simulation::Simulation run(levelTwo());
    const simulation::TruckBody& truck = *run.truck();
    for (int i = 0; i < 60; ++i)
        run.step({});
    const float x = truck.body->GetPosition().x;
    run.addDrum({(x + 10.0f) * kPointsPerMetre, run.terrain().heightAt((x + 10.0f) * kPointsPerMetre)}, 1);
    b2Body* drum = run.objects().back().body;
    struct Case {
        float ahead; // metres from the front wheel
        bool lifts;
    };
    for (const Case c : {Case{4.0f, false}, Case{0.6f, true}, Case{-1.0f, true}, Case{-3.5f, false}}) {
        SCOPED_TRACE(c.ahead);
        const float dx = truck.rightWheelBody->GetPosition().x + c.ahead;
        drum->SetTransform(b2Vec2(dx, drum->GetPosition().y), 0.0f);
        // A driver of its own, whose first choice is a fresh look at the pitch.
        simulation::AutoDriver driver(run);
        const simulation::DriverChoice choice = driver.decide();
        if (c.lifts)
            EXPECT_GT(choice.pitch, 0.5f);
        else
            EXPECT_EQ(choice.pitch, 0.0f);
    }
}

struct Laid {
    bool drum; // else a log
    float x;   // metres
};

TEST_F(ObstacleTaking, ADrumOrLogOnTheFlatIsPassedWithoutAScratch)
{
    // Both are taller than the gap under the chassis: met level they wedge under it.
    for (const Laid laid : {Laid{true, 20.0f}, Laid{false, 20.0f}, Laid{true, 35.0f}}) {
        SCOPED_TRACE(laid.drum ? "drum" : "log");
        simulation::Simulation run(levelTwo());
        const engine::Vec2 at{laid.x * kPointsPerMetre, run.terrain().heightAt(laid.x * kPointsPerMetre)};
        if (laid.drum)
            run.addDrum(at, 1);
        else
            run.addStaticWood(at);
        const b2Body* obstacle = run.objects().back().body;
        simulation::AutoDriver driver(run);
        simulation::ChoiceControls controls;
        const simulation::TruckBody& truck = *run.truck();
        while (!run.over() && run.steps() < 20 * 60 && truck.body->GetPosition().x < laid.x + 8.0f)
            run.step(controls.controlsFor(driver.decide(), false));
        EXPECT_GE(truck.body->GetPosition().x, laid.x + 8.0f) << "got past it";
        EXPECT_LT(obstacle->GetPosition().x, truck.leftWheelBody->GetPosition().x) << "and it is behind";
        EXPECT_EQ(run.damage(), 0);
    }
}

} // namespace

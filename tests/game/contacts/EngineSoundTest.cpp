/*
 * Follows the engine's loop through the calls the recording audio backend has kept. The helpers
 * search the whole list, so they count starts since the beginning of the test, and the id tells
 * one loop from the next. The tests check the level against the motor speed, then that a pause, a
 * finished run and a wreck stop the loop, and that only the return from the pause starts another.
 */
#include "RunStage.h"

#include "overlays/mainSceneHud.h"
#include "simulation/MotorSpeed.h"

#include <cmath>

namespace {

using Op = engine::RecordingBackend::Op;

// The engine is one looping effect whose level follows the motors, silent when the run
// stands still under the pause overlay and once it has ended.
class EngineSoundTest : public RunStage {
protected:
    int engineStarts() const
    {
        int n = 0;
        for (const auto& c : audio_->calls())
            n += c.op == Op::PlayEffect && c.file == "engine.mp3" && c.loop;
        return n;
    }
    unsigned engineId() const
    {
        // The latest start wins, and 0 means the engine has not started.
        unsigned id = 0;
        for (const auto& c : audio_->calls())
            if (c.op == Op::PlayEffect && c.file == "engine.mp3")
                id = c.id;
        return id;
    }
    // Points into the recorded calls, or is null if no level was sent. Ask again after more
    // frames, as new calls are added to that list.
    const engine::RecordingBackend::Call* lastLevel() const
    {
        const engine::RecordingBackend::Call* last = nullptr;
        for (const auto& c : audio_->calls())
            if (c.op == Op::SetEffectLevel)
                last = &c;
        return last;
    }
    bool stopped(unsigned id) const
    {
        for (const auto& c : audio_->calls())
            if (c.op == Op::StopEffect && c.id == id)
                return true;
        return false;
    }
    // Frames of the scene with the throttle held through the layer's own controls.
    void throttle(int n)
    {
        // Each turn takes a step of the run with the throttle and then a frame of the scene, which
        // updates the sound.
        for (int i = 0; i < n; ++i) {
            run().step({.accel = true, .pressed = i == 0});
            frames(1);
        }
    }
};

TEST_F(EngineSoundTest, FollowsTheMotorsAndFallsSilentWhenPausedAndAtTheEnd)
{
    start();
    frames(3);
    ASSERT_EQ(engineStarts(), 1);
    const unsigned first = engineId();
    ASSERT_NE(first, 0u);
    ASSERT_NE(lastLevel(), nullptr);
    EXPECT_EQ(lastLevel()->id, first);
    EXPECT_NEAR(lastLevel()->volume, EngineSound::kIdleVolume, 0.02f) << "quiet at rest";
    EXPECT_NEAR(lastLevel()->rate, EngineSound::kIdleRate, 0.02f);

    throttle(90);
    EXPECT_EQ(engineStarts(), 1) << "one loop, not one per frame";
    // A share of the top speed. Volume and rate both run in a straight line from idle to full, so
    // a share of 0.5 lies halfway between them.
    const float revs = std::fabs(layer_->motorSpeed()) / simulation::kMaxMotorSpeed;
    ASSERT_GT(revs, 0.5f);
    EXPECT_NEAR(lastLevel()->volume,
                EngineSound::kIdleVolume + (EngineSound::kFullVolume - EngineSound::kIdleVolume) * revs, 0.02f);
    EXPECT_NEAR(lastLevel()->rate, EngineSound::kIdleRate + (EngineSound::kFullRate - EngineSound::kIdleRate) * revs,
                0.02f);
    const std::size_t calls = audio_->calls().size();
    frames(1);
    throttle(0);
    // At most one further level in a frame.
    EXPECT_LE(audio_->calls().size(), calls + 1) << "an unchanged level is not sent again";

    layer_->hud->actionPause();
    EXPECT_TRUE(stopped(first));
    frames(30);
    // The 30 frames under the pause overlay must not bring the loop back.
    EXPECT_EQ(engineStarts(), 1);
    layer_->hud->removePause();
    frames(1);
    EXPECT_EQ(engineStarts(), 2) << "back with the run";

    // Coming back starts a new loop, so the end of the run has to be checked with the new id.
    const unsigned second = engineId();
    moveTruckPastTheEnd();
    frames(2);
    ASSERT_TRUE(layer_->levelOver());
    EXPECT_TRUE(stopped(second));
    frames(60);
    EXPECT_EQ(engineStarts(), 2);
}

TEST_F(EngineSoundTest, AWreckSilencesIt)
{
    start();
    frames(3);
    const unsigned id = engineId();
    // Ten times the damage that breaks the truck.
    knockChassis(1000);
    frames(2);
    ASSERT_TRUE(run().truck()->destroyed());
    EXPECT_TRUE(stopped(id));
    frames(30);
    EXPECT_EQ(engineStarts(), 1);
}

} // namespace

/*
 * Keeps one looping effect in step with the wheel motors; a nonzero id marks it as playing, so
 * stopping clears the id and a later frame can start a new loop.
 */
#include "driving/EngineSound.h"

#include "simulation/MotorSpeed.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"

#include "engine/audio/AudioEngine.h"

#include <cmath>

namespace {
// Changes smaller than this are not heard, and on a device each one is a call to the host.
constexpr float kStep = 0.01f;
} // namespace

void EngineSound::follow(const simulation::Simulation& run)
{
    const simulation::TruckBody* truck = run.truck();
    if (paused_ || run.over() || !truck || truck->destroyed()) {
        stop();
        return;
    }
    engine::AudioEngine& audio = audio_;
    if (id_ == 0) {
        id_ = audio.playEffect(kFile, true);
        // Out of range on purpose, so the first comparison below always sends a level.
        volume_ = rate_ = -1.0f;
    }
    // Reverse sounds like forward; half speed gives volume 0.625 and rate 1.1.
    const float revs = std::fmin(std::fabs(run.motorSpeed()) / simulation::kMaxMotorSpeed, 1.0f);
    const float volume = kIdleVolume + (kFullVolume - kIdleVolume) * revs;
    const float rate = kIdleRate + (kFullRate - kIdleRate) * revs;
    if (std::fabs(volume - volume_) < kStep && std::fabs(rate - rate_) < kStep)
        return;
    volume_ = volume;
    rate_ = rate;
    audio.setEffectLevel(id_, volume, rate);
}

void EngineSound::setPaused(bool paused)
{
    paused_ = paused;
    if (paused)
        stop();
}

void EngineSound::stop()
{
    if (id_ == 0)
        return;
    audio_.stopEffect(id_);
    id_ = 0;
}

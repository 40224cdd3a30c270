#pragma once

namespace engine {
class AudioEngine;
}
namespace simulation {
class Simulation;
}

// The truck's engine: "engine.mp3" looping while the run is on, louder and (where the sound
// system can change its rate) higher as the wheel motors turn faster, quiet at rest; silent
// once the truck is wrecked or the run is over, while the run is paused, and when the view
// goes. Its volume is under the effects volume, so the sound switch silences it too.
class EngineSound {
public:
    static constexpr const char* kFile = "engine.mp3";
    // At rest and at the motors' top speed.
    static constexpr float kIdleVolume = 0.25f;
    static constexpr float kFullVolume = 1.0f;
    static constexpr float kIdleRate = 0.8f;
    static constexpr float kFullRate = 1.4f;

    explicit EngineSound(engine::AudioEngine& audio) : audio_(audio) {}
    EngineSound(const EngineSound&) = delete;
    EngineSound& operator=(const EngineSound&) = delete;
    ~EngineSound() { stop(); }

    // Once a frame, after the run's steps.
    void follow(const simulation::Simulation& run);
    void setPaused(bool paused);
    void stop();
    bool playing() const { return id_ != 0; }

private:
    engine::AudioEngine& audio_;
    unsigned id_ = 0;
    float volume_ = -1.0f;
    float rate_ = -1.0f;
    bool paused_ = false;
};

#pragma once

#include <cstdint>

namespace simulation {

enum class SteeringMode : std::uint8_t {
    Tilt,  // pedals by touching a screen half, pitch by the accelerometer
    Touch, // four HUD buttons: pedals and pitch
};

// Everything that decides a run besides the controls of each step: the same setup and the
// same controls give the same run.
struct RunSetup {
    int level = 1; // 1..levels::kLevelCount
    int truck = 0; // truck model index (image set), 0..15
    int wheel = 0; // wheel model index; its image width is the wheel's size
    SteeringMode steering = SteeringMode::Tilt;
    std::int32_t protection = 100; // damage the truck takes before it breaks up
    float designWidth = 480.0f;    // logical screen width: the hills are laid against it
    // The run's own generator state for the level dressing (trees, pickups, obstacles).
    std::uint32_t dressingSeed = 1;
};

// The setup of a new run from the profile and the game's settings. The dressing seed is
// drawn from the game's generator, so runs differ; a host that fixed the random seed (the
// desktop's --seed) dresses every run from that seed.
RunSetup runSetupForLevel(int level, float designWidth);

} // namespace simulation

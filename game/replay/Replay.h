#pragma once

#include <cstdint>
#include <vector>

namespace replay {

enum class Outcome : std::uint8_t { Pass, Wreck, Timeout, Unfinished };

// A stretch of consecutive physics steps that all applied the same controls. What the
// controls word means belongs to whoever records and plays the run; the file only keeps it.
struct ControlRun {
    std::uint32_t steps = 0;
    std::uint32_t controls = 0;
    bool operator==(const ControlRun&) const = default;
};

// One run kept as its inputs, with the figures it ended on so that a playback can tell
// whether it reproduced them.
struct Replay {
    int level = 0;
    // Of the level's content and of the physics that decide a run, when it was recorded.
    std::uint64_t contentHash = 0;
    int truck = 0;
    int wheel = 0;
    int steering = 0;            // 0 tilt, 1 touch buttons
    std::int32_t protection = 0; // the damage the truck could take (the cards owned)
    float designWidth = 0.0f;    // the logical screen width the hills were laid against
    std::uint64_t randomState = 0;
    std::vector<ControlRun> runs;
    Outcome outcome = Outcome::Unfinished;
    std::int32_t timeLeft = 0;
    std::int32_t score = 0;
    std::int32_t coins = 0;

    // The run's length in physics steps: the sum of its runs.
    std::uint32_t steps() const;
    bool operator==(const Replay&) const = default;
};

const char* outcomeName(Outcome outcome);

} // namespace replay

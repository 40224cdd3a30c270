#pragma once

#include "replay/Replay.h"

#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
}

// The level's best run drawn as a see-through truck beside the player's. The run is played
// once, in a simulation of its own, when the ghost is made, and the truck's pose kept for
// every step; during the live run the ghost only looks its pose up by the live step count.
// It shares nothing with the live run but that count.
class GhostRun : public engine::Node {
public:
    // Null when the replay can not be played with today's level and physics.
    static GhostRun* create(const replay::Replay& run);
    ~GhostRun() override;

    // Where the ghost was after that many steps; it stands at the end of its run after it.
    void stepTo(std::int32_t liveSteps);
    // The truck's pictures placed from the ghost's bodies.
    void place();

    // The player's choice, kept for the session: shown, and stepped, only while on.
    static bool enabled();
    static void setEnabled(bool on);

    // The ghost's see-through look.
    static constexpr std::uint8_t kOpacity = 110;

private:
    explicit GhostRun(const replay::Replay& run) : replay_(run) {}
    bool build();
    void record();

    struct Pose {
        float x, y, angle;
    };
    // Chassis, left wheel, right wheel.
    using TruckPose = std::array<Pose, 3>;

    replay::Replay replay_;
    std::vector<TruckPose> track_;
    std::size_t at_ = 0;
    std::array<engine::Sprite*, 3> parts_{};
};

#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace replay {
class RunRecords;
struct Replay;
} // namespace replay
class Language;

// The result overlay's figures, beside the stars: the run's time, coins and score, the
// level's best time (or a mark when this run set it), and a button to watch the best run
// (the last one when the level has no best yet). Reads the level's run records, whose last
// run is the one just ended, when it is built; in the device's language.
class RunResultBoard : public engine::Node {
public:
    using Watch = std::function<void(const replay::Replay&)>;
    // Null when the level has no run to show.
    static RunResultBoard* create(int level, replay::RunRecords& records, const Language& language, Watch watch);
    // How far the figures reach right of the board's left edge, in points.
    static constexpr float kWidth = 142.0f;

private:
    RunResultBoard() = default;
    bool build(int level, replay::RunRecords& records, const Language& language, Watch watch);
    void addRow(const char* caption, const char* value, engine::Color3B colour);

    float nextRowY_ = 0.0f;
};

#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace replay {
struct Replay;
}

// The result overlay's times: this run's time when it passed, the level's best time, a
// mark when this run set it, and a button to watch the best run (the last one when the
// level has no best yet). Reads the level's run records when it is built.
class RunTimeBoard : public engine::Node {
public:
    using Watch = std::function<void(const replay::Replay&)>;
    // Null when the level has no run to show.
    static RunTimeBoard* create(int level, Watch watch);

private:
    RunTimeBoard() = default;
    bool build(int level, Watch watch);
};

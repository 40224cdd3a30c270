#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Layer;
class Menu;
} // namespace engine
namespace replay {
class RunRecords;
}

// Under a finished level's board in level selection: the level's best time, which plays
// the best run back when tapped. Null when the level has no best run.
engine::Menu* bestTimeButton(int level, engine::Vec2 at, engine::Layer* screen, replay::RunRecords& records);

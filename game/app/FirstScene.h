#pragma once

namespace engine {
class Scene;
}

// A host may ask to open one level's driving scene straight away (the desktop's --level)
// instead of the splash screen. 1..60; anything else means the splash. Set before the start.
void setFirstLevel(int level);

// The screen the game opens with.
engine::Scene* createFirstScene();

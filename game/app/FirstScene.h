#pragma once

namespace engine {
class Scene;
}

// The screen the game opens with.
engine::Scene* createFirstScene();

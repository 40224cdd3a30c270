#pragma once

namespace engine {
class Scene;
}
namespace replay {
struct Replay;
}

// A host may ask to open one level's driving scene straight away (the desktop's --level)
// instead of the splash screen. A level number; anything else means the splash. Set before the start.
void setFirstLevel(int level);
// Or to play a stored run back (the desktop's --replay); null for none. The run is copied.
void setFirstWatch(const replay::Replay* run);

// The screen the game opens with.
engine::Scene* createFirstScene();

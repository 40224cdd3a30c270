#pragma once

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace world {

// The three backdrop pictures in a parallax container: the sky fixed on screen, the
// near-horizon strip drifting at 4 % of the camera and the front strip at 8 %. The strips
// repeat 512 times side by side.
struct Backdrop {
    engine::Node* container = nullptr;
    engine::Sprite* foregroundSprite0 = nullptr;
    engine::Sprite* foregroundSprite1 = nullptr;
};

// winH is the logical screen height; the near strip's lower edge stands at 0.3 of it.
Backdrop createBackdrop(float winH);

} // namespace world

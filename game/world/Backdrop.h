#pragma once

#include "engine/base/Geometry.h"

#include <array>

namespace engine {
class ParallaxNode;
class Sprite;
} // namespace engine

namespace world {

// The three backdrop pictures in a parallax container: the sky fixed on screen, the
// near-horizon strip drifting at 4 % of the camera and the front strip at 8 %. The strips
// repeat 512 times side by side.
struct Backdrop {
    engine::ParallaxNode* container = nullptr;
    engine::Sprite* foregroundSprite0 = nullptr;
    engine::Sprite* foregroundSprite1 = nullptr;

    // The opaque ground hides the screen below screenY (points): no picture is drawn there.
    // The pictures stay where they are; only their hidden rows are left out.
    void hideBelow(float screenY);

    struct Picture {
        engine::Sprite* sprite = nullptr;
        engine::Rect rect;        // the texture rect of the whole picture
        float foot = 0.0f;        // screen height of its lower edge, points
        float scale = 1.0f;       // points on screen per texture rect point
        float coveredUpTo = 0.0f; // the opaque bands of the pictures in front hide it up to here
    };
    std::array<Picture, 3> pictures{};
    float hiddenBelow = -1.0f;
};

// winH is the logical screen height; the near strip's lower edge stands at 0.3 of it.
Backdrop createBackdrop(float winH);

} // namespace world

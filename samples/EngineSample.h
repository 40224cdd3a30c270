#pragma once

namespace engine {
class Scene;
}

// A scene that is not part of the game: it shows what the engine can do (tinted and faded
// sprites, labels, a menu with a toggle, actions, particles, a parallax container, a fade
// transition) and is the picture the visual test checks.
namespace sample {

// Sets up the view for a frame of that many pixels and runs the sample, fading in from
// black.
void runEngineSample(int frameWidth, int frameHeight);

// The sample screen; page picks the colour scheme, so the fade from one page to the next
// is visible.
engine::Scene* engineSampleScene(int page);

} // namespace sample

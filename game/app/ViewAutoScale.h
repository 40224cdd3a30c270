#pragma once

namespace engine {
class View;
}

// Fits the logical screen, 320 points high and 480 to 720 wide, to a surface of
// frameWidth x frameHeight pixels, and picks the high-resolution art (content scale 2) when
// the surface has the pixels for it. 0 when the view was set up, -1 without a view.
// Degenerate sizes (zero, negative, not finite) get the narrowest screen at scale 1.
int ViewAutoScale(engine::View* view, float frameWidth, float frameHeight);
// The logical width, 480 to 720 points, that fits a surface of that size best.
int designWidthFor(float frameWidth, float frameHeight);

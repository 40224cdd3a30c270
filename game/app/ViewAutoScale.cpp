/*
 * Turns a surface size in pixels into a logical width at a fixed height of 320 points, then sets
 * the content scale and the view's design size from it.
 */
#include "app/ViewAutoScale.h"

#include "engine/platform/View.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDesignHeight = 320.0f;
constexpr float kMinRatio = 1.5f;
constexpr float kMaxRatio = 2.25f;
constexpr float kHighResolutionHeight = 640.0f;

bool usable(float pixels) { return std::isfinite(pixels) && pixels > 0.0f; }

} // namespace

int designWidthFor(float frameWidth, float frameHeight)
{
    const bool sane = usable(frameWidth) && usable(frameHeight);
    // Single precision throughout: 1136 x 640 must come out at exactly 568.
    const float ratio = sane ? std::clamp(frameWidth / frameHeight, kMinRatio, kMaxRatio) : kMinRatio;
    return static_cast<int>(ratio * kDesignHeight);
}

int ViewAutoScale(engine::View* view, float frameWidth, float frameHeight)
{
    if (!view)
        return -1;
    const bool sane = usable(frameWidth) && usable(frameHeight);
    const int designWidth = designWidthFor(frameWidth, frameHeight);
    // Double-size art needs two pixels per point both ways: 1136 x 640 gives 568 points, and 1136
    // pixels are enough; 900 x 640 is clamped to 480 points, needs 960 pixels, and stays at 1.
    const bool highResolution =
        sane && frameHeight >= kHighResolutionHeight && 2.0f * static_cast<float>(designWidth) <= frameWidth;
    engine::Director::shared().setContentScaleFactor(highResolution ? 2.0f : 1.0f);
    view->setDesignResolutionSize(static_cast<float>(designWidth), kDesignHeight);
    return 0;
}

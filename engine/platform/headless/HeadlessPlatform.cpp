/*
 * Keeps the frame size that the accessors report; it can be replaced at any time.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int frameWidth, int frameHeight) : width_(frameWidth), height_(frameHeight) {}

void HeadlessPlatform::setFrameSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

} // namespace engine

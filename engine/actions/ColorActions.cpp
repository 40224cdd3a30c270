/*
 * Turns the progress that each step passes to update into an opacity or a colour, working out
 * every 8-bit channel separately.
 */
#include "engine/actions/ColorActions.h"

#include <cmath>

namespace engine {

namespace {

std::uint8_t lerp8(std::uint8_t from, std::uint8_t to, float t)
{
    // A t outside 0 to 1 can take v out of a byte's range, hence the clamp before the cast. From 0
    // to 255 at t = 0.75, v is 191.25 and the result 191.
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::lround(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v)));
}

} // namespace

void Fade::update(float t)
{
    if (target_)
        target_->setOpacity(lerp8(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

TintTo* TintTo::create(float duration, Color3B color) { return autoreleased(new TintTo(duration, color)); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return create(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->color();
}

void TintTo::update(float t)
{
    if (target_)
        target_->setColor({lerp8(start_.r, end_.r, t), lerp8(start_.g, end_.g, t), lerp8(start_.b, end_.b, t)});
}

} // namespace engine

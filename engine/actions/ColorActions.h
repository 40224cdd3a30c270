#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Opacity from 0 to 255, whatever it was before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;

private:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
};

// Opacity from 255 to 0, whatever it was before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;

private:
    explicit FadeOut(float duration) : ActionInterval(duration) {}
};

// Tint from the node's colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    Color3B start_;
    Color3B end_;
};

} // namespace engine

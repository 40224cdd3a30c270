#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Opacity from one fixed value to another, whatever it was before.
class Fade : public ActionInterval {
public:
    void update(float t) override;

protected:
    Fade(float duration, std::uint8_t from, std::uint8_t to) : ActionInterval(duration), from_(from), to_(to) {}

private:
    std::uint8_t from_, to_;
};

// Opacity from 0 to 255.
class FadeIn : public Fade {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : Fade(duration, 0, 255) {}
};

// Opacity from 255 to 0.
class FadeOut : public Fade {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : Fade(duration, 255, 0) {}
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

#include "world/Backdrop.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/ShadedSprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace world {

namespace {

constexpr engine::TexParams kStripParams{engine::TextureFilter::Nearest, engine::TextureFilter::Nearest,
                                         engine::TextureWrap::Repeat, engine::TextureWrap::ClampToEdge};
constexpr float kStripScale = 2.0f;
constexpr float kStripRepeats = 512.0f;

// clearTop and solidBottom are the shares of the image height that tools/assetgen leaves
// wholly transparent at the top and wholly opaque at the bottom: the clear rows are not
// drawn, and the sky is drawn only above the solid bands, so every driving frame fills
// about 0.8 screens fewer pixels.
struct StripLayout {
    const char* file;
    int z;
    float ratio;
    float heightOffset; // times winH
    float clearTop;
    float solidBottom;
};
constexpr StripLayout kStrips[] = {
    {"foreground_game_0.png", 15, 0.04f, 0.3f, 84.0f / 256.0f, 73.0f / 256.0f},
    {"foreground_game_1.png", 20, 0.08f, 0.0f, 30.0f / 256.0f, 107.0f / 256.0f},
};

// How high the opaque bands of the strips in front of depth z hide it without a gap from
// the bottom, in points.
float solidHeight(float winH, int z, const engine::Sprite* const (&strips)[std::size(kStrips)])
{
    float covered = 0.0f;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < std::size(kStrips); ++i) {
            if (kStrips[i].z <= z || !strips[i]->texture())
                continue;
            const float base = kStrips[i].heightOffset * winH;
            const float top = base + kStrips[i].solidBottom * strips[i]->texture()->contentSize().height * kStripScale;
            if (base <= covered && top > covered) {
                covered = top;
                grew = true;
            }
        }
    }
    return covered;
}

constexpr int kSkyZ = 10;

engine::Sprite* addStrip(engine::ParallaxNode& container, const StripLayout& layout, float winH)
{
    engine::Sprite* strip = engine::Sprite::create(layout.file);
    strip->setScale(kStripScale);
    if (engine::Texture2D* texture = strip->texture()) {
        texture->setTexParameters(kStripParams);
        const engine::Size size = texture->contentSize();
        const float clear = layout.clearTop * size.height;
        strip->setTextureRect(engine::Rect(0, clear, kStripRepeats * size.width, size.height - clear));
    }
    strip->setAnchorPoint({0.0f, 0.0f});
    container.addChild(strip, layout.z, {layout.ratio, 0.0f}, {0.0f, winH * layout.heightOffset});
    return strip;
}

} // namespace

Backdrop createBackdrop(float winH)
{
    engine::ParallaxNode* container = engine::ParallaxNode::create();
    Backdrop backdrop;
    backdrop.container = container;
    backdrop.foregroundSprite0 = addStrip(*container, kStrips[0], winH);
    backdrop.foregroundSprite1 = addStrip(*container, kStrips[1], winH);
    const engine::Sprite* const strips[] = {backdrop.foregroundSprite0, backdrop.foregroundSprite1};

    // Mostly a plain gradient: drawn as shaded bands, with only its clouds and sun sampled.
    engine::Sprite* sky = engine::ShadedSprite::create("background_game.png");
    sky->setAnchorPoint({0.0f, 0.0f});
    container->addChild(sky, kSkyZ, {0.0f, 0.0f}, {0.0f, 0.0f});

    // The strips stay put vertically (their y ratio is 0), so what lies behind their opaque
    // bands never shows: the sky below both, the near strip's foot behind the front strip.
    backdrop.pictures = {Backdrop::Picture{sky, sky->textureRect(), 0.0f, 1.0f, solidHeight(winH, kSkyZ, strips)}};
    for (std::size_t i = 0; i < std::size(kStrips); ++i) {
        engine::Sprite* strip = i == 0 ? backdrop.foregroundSprite0 : backdrop.foregroundSprite1;
        backdrop.pictures[i + 1] = {strip, strip->textureRect(), winH * kStrips[i].heightOffset, kStripScale,
                                    solidHeight(winH, kStrips[i].z, strips)};
    }
    backdrop.hideBelow(0.0f);
    return backdrop;
}

void Backdrop::hideBelow(float screenY)
{
    // In steps, so that ground moving a little does not change the pictures every frame.
    constexpr float kStep = 4.0f;
    screenY = std::floor(screenY / kStep) * kStep;
    if (screenY == hiddenBelow || !container)
        return;
    hiddenBelow = screenY;
    for (const Picture& p : pictures) {
        // Rows come off the picture's foot, which rises by as much: what is left stays put.
        const float hidden = std::max(screenY, p.coveredUpTo) - p.foot;
        const float cut = std::clamp(hidden, 0.0f, p.rect.size.height * p.scale) / p.scale;
        p.sprite->setTextureRect(engine::Rect(p.rect.origin, {p.rect.size.width, p.rect.size.height - cut}));
        container->setOffset(p.sprite, {0.0f, p.foot + cut * p.scale});
    }
}

} // namespace world

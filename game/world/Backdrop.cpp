#include "world/Backdrop.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"

namespace world {

namespace {

constexpr engine::TexParams kStripParams{engine::TextureFilter::Nearest, engine::TextureFilter::Nearest,
                                         engine::TextureWrap::Repeat, engine::TextureWrap::ClampToEdge};
constexpr float kStripScale = 2.0f;
constexpr float kStripRepeats = 512.0f;

struct StripLayout {
    const char* file;
    int z;
    float ratio;
    float heightOffset; // times winH
};
constexpr StripLayout kStrips[] = {
    {"foreground_game_0.png", 15, 0.04f, 0.3f},
    {"foreground_game_1.png", 20, 0.08f, 0.0f},
};

engine::Sprite* addStrip(engine::ParallaxNode& container, const StripLayout& layout, float winH)
{
    engine::Sprite* strip = engine::Sprite::create(layout.file);
    strip->setScale(kStripScale);
    if (engine::Texture2D* texture = strip->texture()) {
        texture->setTexParameters(kStripParams);
        const engine::Size size = texture->contentSize();
        strip->setTextureRect(engine::Rect(0, 0, kStripRepeats * size.width, size.height));
    }
    strip->setAnchorPoint({0.0f, 0.0f});
    container.addChild(strip, layout.z, {layout.ratio, 0.0f}, {0.0f, winH * layout.heightOffset});
    return strip;
}

} // namespace

Backdrop createBackdrop(float winH)
{
    engine::ParallaxNode* container = engine::ParallaxNode::create();
    engine::Sprite* sky = engine::Sprite::create("background_game.png");
    sky->setAnchorPoint({0.0f, 0.0f});
    container->addChild(sky, 10, {0.0f, 0.0f}, {0.0f, 0.0f});

    Backdrop backdrop;
    backdrop.container = container;
    backdrop.foregroundSprite0 = addStrip(*container, kStrips[0], winH);
    backdrop.foregroundSprite1 = addStrip(*container, kStrips[1], winH);
    return backdrop;
}

} // namespace world

/*
 * Builds a demonstration scene from the engine's nodes, actions, particles and menu, and starts it
 * in a view shaped to the frame. runEngineSample sets up the shared director first, because the
 * textures drawn for a scene read its content scale, then fades from a black scene to page 0.
 * engineSampleScene hangs everything on one layer, whose z values decide what covers what: sky 0,
 * hills and trees 1, ground 2, truck 3, stars 4, clock 5, snow 10, header 20 to 22, menu 30. The
 * menu builds the following page when its item is chosen, so pages form an endless chain.
 */
#include "EngineSample.h"

#include "SampleArt.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/fx/ParticleSnow.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemToggle.h"

#include <algorithm>
#include <cstdio>

namespace sample {

namespace {

using namespace engine;

constexpr const char* kFont = "Moire.ttf";
constexpr float kTitleHeight = 28;
constexpr float kGroundHeight = 44;
constexpr float kMarkerSize = 16;
// The visual test looks for these colours at the top and the bottom of the frame.
constexpr Color4B kTitleBar{40, 52, 84, 255};
constexpr Color4B kMarker{255, 204, 0, 255};
constexpr Color4B kSnow{236, 242, 250, 255};

struct Palette {
    Color4B sky;
    Color3B truck;
};

// A white tint leaves the truck's picture as it is; the second page warms it to go with the darker
// sky.
constexpr Palette kPages[] = {
    {{128, 176, 224, 255}, {255, 255, 255}},
    {{70, 80, 130, 255}, {255, 190, 150}},
};

void addParallax(Layer* layer, Size win)
{
    ParallaxNode* parallax = ParallaxNode::create();
    for (int i = 0; i < 6; ++i) {
        Sprite* hill = Sprite::createWithTexture(texture(Art::Hill));
        hill->setAnchorPoint(Vec2(0, 0));
        // Hills stand edge to edge, with their feet 8 points below the ground's top edge. The
        // ground strip has a higher z and hides that overlap.
        parallax->addChild(hill, 0, Vec2(0.3f, 0), Vec2(i * hill->contentSize().width, kGroundHeight - 8));
    }
    for (int i = 0; i < 12; ++i) {
        Sprite* tree = Sprite::createWithTexture(texture(Art::Tree));
        tree->setAnchorPoint(Vec2(0.5f, 0));
        // The scale cycles through 0.6, 0.7 and 0.8, so neighbouring trees differ in size.
        tree->setScale(0.6f + 0.1f * static_cast<float>(i % 3));
        // The ratio 0.7 against the hills' 0.3 makes the trees slide faster and look nearer. The
        // zero y ratio keeps both rows level.
        parallax->addChild(tree, 1, Vec2(0.7f, 0), Vec2(30 + i * 70.0f, kGroundHeight - 4));
    }
    layer->addChild(parallax, 1);
    // The container drifts to and fro; each row follows at its own ratio.
    parallax->runAction(RepeatForever::create(Sequence::create(MoveBy::create(4.0f, Vec2(-win.width * 0.5f, 0)),
                                                               MoveBy::create(4.0f, Vec2(win.width * 0.5f, 0)))));
}

// Laid out as the game's truck is: the body image centred on the chassis origin, the
// wheel hubs 36 points either side and 20 below it.
Node* addTruck(Layer* layer, Size win, Color3B tint)
{
    constexpr Vec2 kHub(36, -20);
    Node* truck = Node::create();
    Sprite* body = Sprite::createWithTexture(texture(Art::Truck));
    body->setColor(tint);
    truck->addChild(body, 1);
    float wheelRadius = 0;
    for (float side : {-1.0f, 1.0f}) {
        Sprite* wheel = Sprite::createWithTexture(texture(Art::Wheel));
        // The radius comes from the picture, so the ride height below follows whatever wheel art
        // is loaded.
        wheelRadius = wheel->contentSize().width * 0.5f;
        wheel->setPosition(side * kHub.x, kHub.y);
        wheel->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        truck->addChild(wheel, 2);
    }
    // At 40 particles a second living about 0.6 seconds, some 24 are alive at once, well under the
    // 60 asked for here.
    ParticleSystem* exhaust = ParticleSystem::create(60);
    ParticleSettings& s = exhaust->settings();
    s.duration = ParticleSettings::kForever;
    s.emissionRate = 40;
    s.life = 0.6f;
    s.lifeVar = 0.2f;
    s.angle = 170;
    s.angleVar = 20;
    s.speed = 40;
    s.speedVar = 10;
    s.startSize = 14;
    s.endSize = 4;
    s.startColor = {1.0f, 0.5f, 0.1f, 1.0f};
    s.endColor = {1.0f, 0.2f, 0.0f, 0.0f};
    s.additive = true;
    exhaust->setTexture(texture(Art::Fire));
    // The flame starts at the body's left edge, the tail of a truck that faces right, a little
    // above hub height.
    exhaust->setPosition(-body->contentSize().width * 0.5f, kHub.y + 4);
    truck->addChild(exhaust, 0);

    // Puts the tyres 3 points into the ground. With a 36 point wheel, y is 44 + 20 + 18 - 3 = 79,
    // so the hubs are at 59 and the tyres end at 41, just under the ground's top at 44.
    const float y = kGroundHeight - kHub.y + wheelRadius - 3;
    const Vec2 left(win.width * 0.3f, y), right(win.width * 0.7f, y);
    truck->setPosition(left);
    layer->addChild(truck, 3);
    // Both moves go to fixed points, so repeating them cannot make the truck drift. It is placed
    // at the left point first, which makes the first lap the same as the later ones.
    truck->runAction(RepeatForever::create(Sequence::create(EaseIn::create(MoveTo::create(3.0f, right), 2.0f),
                                                            EaseIn::create(MoveTo::create(3.0f, left), 2.0f))));
    return truck;
}

// Three stars with different tints and opacities, gently pulsing.
void addTintedSprites(Layer* layer, Size win)
{
    const Color3B tints[] = {{255, 90, 90}, {120, 255, 120}, {110, 160, 255}};
    const std::uint8_t opacities[] = {255, 170, 90};
    for (int i = 0; i < 3; ++i) {
        Sprite* star = Sprite::createWithTexture(texture(Art::Star));
        star->setColor(tints[i]);
        star->setOpacity(opacities[i]);
        star->setScale(1.5f);
        // Stars are placed from the right edge inwards, 44 points apart: 40, 84 and 128 points
        // from it.
        star->setPosition(win.width - 40 - i * 44.0f, win.height - kTitleHeight - 36);
        // The pulse ends at 1.5, the scale set above, so the loop restarts without a jump.
        star->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, 1.9f), ScaleTo::create(0.8f, 1.5f))));
        layer->addChild(star, 4);
    }
}

void addHeader(Layer* layer, Size win, int page)
{
    LayerColor* bar = LayerColor::create(kTitleBar, win.width, kTitleHeight);
    bar->setPosition(0, win.height - kTitleHeight);
    layer->addChild(bar, 20);
    LayerColor* marker = LayerColor::create(kMarker, kMarkerSize, kMarkerSize);
    // The marker sits flush in the top left corner. It needs the higher z, since it lies inside
    // the bar's area and would otherwise be covered.
    marker->setPosition(0, win.height - kMarkerSize);
    layer->addChild(marker, 21);

    char title[64];
    // Pages count from zero in the code and from one in the title.
    std::snprintf(title, sizeof title, "Crag Trek engine sample - page %d", page + 1);
    Label* label = Label::create(title, kFont, 14);
    label->setPosition(win.width * 0.5f, win.height - kTitleHeight * 0.5f);
    // Starts invisible so that the title does not show at full strength before the fade begins.
    label->setOpacity(0);
    label->runAction(FadeIn::create(1.0f));
    layer->addChild(label, 22);
}

void addClock(Layer* layer, Size win)
{
    Label* clock = Label::create("0.0 s", kFont, 12);
    clock->setColor(Color3B{40, 52, 84});
    clock->setPosition(44, win.height - kTitleHeight - 16);
    layer->addChild(clock, 5);
    // Ten times a second: the label re-renders only when the text really changes.
    float elapsed = 0;
    // The lambda holds its own copy of elapsed and adds to it, hence mutable; the local above just
    // supplies the starting zero. Adding dt rather than a fixed 0.1 keeps the clock right when
    // calls come late.
    clock->schedule(
        "clock",
        [clock, elapsed](float dt) mutable {
            elapsed += dt;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f s", elapsed);
            clock->setString(text);
        },
        0.1f);
}

void addMenu(Layer* layer, Size win, ParticleSystem* snow, int page)
{
    auto caption = [](const char* text) { return MenuItemLabel::create(Label::create(text, kFont, 14)); };
    // Index 0 is "Snow: on", which must stay first: it matches the visible snow the page starts
    // with and the test in the callback.
    MenuItemToggle* toggle =
        MenuItemToggle::create({caption("Snow: on"), caption("Snow: off")}, [snow](MenuItem* item) {
            auto* t = static_cast<MenuItemToggle*>(item);
            snow->setVisible(t->selectedIndex() == 0);
        });
    // The page number is captured by value, and the next scene is built when the item is chosen,
    // not together with this one.
    MenuItemLabel* next = MenuItemLabel::create(Label::create("Next page", kFont, 14), [page](MenuItem*) {
        Director::shared().replaceSceneWithFade(engineSampleScene(page + 1));
    });
    Menu* menu = Menu::create({toggle, next});
    menu->alignItemsVertically(8);
    menu->setPosition(70, win.height * 0.5f);
    layer->addChild(menu, 30);
}

} // namespace

Scene* engineSampleScene(int page)
{
    // Page numbers keep growing while the two schemes alternate: page 3 takes entry 1. A page must
    // not be negative, or the remainder could be -1.
    const Palette& palette = kPages[page % 2];
    const Size win = Director::shared().winSize();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);

    layer->addChild(LayerColor::create(palette.sky), 0);
    addParallax(layer, win);
    layer->addChild(LayerColor::create(kSnow, win.width, kGroundHeight), 2);
    addTruck(layer, win, palette.truck);
    addTintedSprites(layer, win);

    // Livelier than the game's preset, and warmed up so the sky is full from the start.
    ParticleSnow* snow = ParticleSnow::create(400);
    // 35 flakes a second living about 10 seconds make some 350 in the air, close to the 400 asked
    // for above.
    ParticleSettings& flakes = snow->settings();
    flakes.speed = 30;
    flakes.speedVar = 10;
    flakes.gravity = Vec2(0, -8);
    flakes.life = 10;
    flakes.lifeVar = 2;
    flakes.startSize = 8;
    flakes.startSizeVar = 4;
    flakes.emissionRate = 35;
    snow->setTexture(texture(Art::Flake));
    // 300 steps of 1/30 second make 10 seconds, one average flake life. Small steps spread the
    // flakes out as normal running would.
    for (int i = 0; i < 300; ++i)
        snow->update(1.0f / 30.0f);
    layer->addChild(snow, 10);

    addHeader(layer, win, page);
    addClock(layer, win);
    // The menu comes after the snow because its toggle needs the finished node.
    addMenu(layer, win, snow, page);
    return scene;
}

void runEngineSample(int frameWidth, int frameHeight)
{
    // The logical screen is 320 points high and as wide as the frame's shape allows, with
    // the high-resolution art on large frames.
    static View view;
    // The casts avoid integer division. The limits keep the logical width between 480 and 720
    // points: a 1280 x 720 frame gives 1.78 and, cut to whole points, 568.
    const float ratio = std::clamp(static_cast<float>(frameWidth) / static_cast<float>(frameHeight), 1.5f, 2.25f);
    const float designWidth = static_cast<float>(static_cast<int>(ratio * 320));
    Director& director = Director::shared();
    // The double-size art needs two frame pixels for each logical point both ways. At 1280 x 720,
    // 2 * 568 = 1136 fits; an 800 x 800 frame is high enough but needs 960 across, so it stays at
    // 1.
    const bool large = frameHeight >= 640 && 2 * designWidth <= static_cast<float>(frameWidth);
    director.setContentScaleFactor(large ? 2.0f : 1.0f);
    view.setFrameSize(Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    view.setDesignResolutionSize(designWidth, 320);
    // The director gets the view's address, so view is static and outlives this call.
    director.setView(&view);
    director.setAnimationInterval(1.0 / 60.0);

    // Gives the fade a running scene to start from.
    Scene* black = Scene::create();
    black->addChild(LayerColor::create(Color4B{0, 0, 0, 255}));
    director.runWithScene(black);
    director.replaceSceneWithFade(engineSampleScene(0));
}

} // namespace sample

#include "app/ScreenResize.h"

#include "app/NativeStart.h"
#include "app/ViewAutoScale.h"
#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/PurchaseLayer.h"
#include "menus/Screen.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/mainSceneHud.h"

#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

namespace {

// Screens that lay themselves out for the width they are built at (pages one screen wide).
struct Remake {
    bool (*is)(const engine::Node*);
    screen::SceneFactory scene;
};

template <class T>
bool isA(const engine::Node* node)
{
    return dynamic_cast<const T*>(node) != nullptr;
}

constexpr Remake kRemakes[] = {
    {&isA<mainMenuLayer>, &mainMenuLayer::scene},
    {&isA<levelLayer>, &levelLayer::scene},
    {&isA<PurchaseLayer>, &PurchaseLayer::scene},
    {&isA<ChooseSteerLayer>, &ChooseSteerLayer::scene},
};

// Items near an edge keep their distance from it; the others keep theirs from the middle.
float movedX(float x, float oldWidth, float newWidth)
{
    if (x <= 0.25f * oldWidth)
        return x;
    if (x >= 0.75f * oldWidth)
        return x + newWidth - oldWidth;
    return x + 0.5f * (newWidth - oldWidth);
}

// Children of a full-screen node are placed in screen points: a full-width colour layer
// grows with the screen and its children are moved in turn, any other node moves whole.
void reflowChildren(engine::Node* parent, float oldWidth, float newWidth)
{
    for (engine::Node* child : parent->children()) {
        if (!child)
            continue;
        const bool menu = dynamic_cast<engine::Menu*>(child) != nullptr;
        const bool fullWidth = child->contentSize().width == oldWidth && child->position().x == 0.0f;
        const bool container = child->contentSize().width == 0.0f && child->position() == engine::Vec2();
        if (!menu && (fullWidth || container)) {
            if (fullWidth)
                child->setContentSize({newWidth, child->contentSize().height});
            reflowChildren(child, oldWidth, newWidth);
            continue;
        }
        const engine::Vec2 p = child->position();
        child->setPosition(movedX(p.x, oldWidth, newWidth), p.y);
    }
}

void remakeOrReflow(engine::Scene* scene, float oldWidth, float newWidth)
{
    for (engine::Node* layer : scene->children())
        for (const Remake& remake : kRemakes)
            if (remake.is(layer)) {
                const bool settingsOpen = layer->getChildByTag(screen::kSettingsTag) != nullptr;
                engine::Scene* fresh = remake.scene();
                engine::Director::shared().replaceScene(fresh);
                if (settingsOpen && screen::settingsOpener() && !fresh->children().empty())
                    screen::settingsOpener()(fresh->children().front(), remake.scene);
                return;
            }
    for (engine::Node* layer : scene->children()) {
        if (layer->tag() == mainSceneLayer::kLevelLayerTag) {
            if (auto* level = dynamic_cast<mainSceneLayer*>(layer))
                level->generateWayPoints(); // the route bar's profile, drawn in screen points
            continue;
        }
        reflowChildren(layer, oldWidth, newWidth);
        if (auto* hud = dynamic_cast<mainSceneHud*>(layer))
            hud->placeTopRow();
    }
}

} // namespace

void nativeResize(int width, int height)
{
    engine::Director& director = engine::Director::shared();
    if (!nativeHasStarted() || width <= 0 || height <= 0)
        return;
    engine::View& view = sharedView();
    view.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    const engine::Size design = view.designResolutionSize();
    const float newWidth = static_cast<float>(designWidthFor(static_cast<float>(width), static_cast<float>(height)));
    director.setNeedsRedraw();
    if (newWidth == design.width)
        return;
    view.setDesignResolutionSize(newWidth, design.height);
    // The renderer takes the new projection from the view on the next frame.
    if (engine::Scene* scene = director.runningScene(); scene && !director.isInTransition())
        remakeOrReflow(scene, design.width, newWidth);
}

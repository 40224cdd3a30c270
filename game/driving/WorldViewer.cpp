/*
 * Opens a level's driving scene with the camera on a marker that the player steers. scene() builds
 * the normal scene, adds a ViewerPoint to its level layer, makes it the camera's target and stops
 * the clock. From then on the marker's update() reads the input and places it relative to the hill
 * below, and open() hands the scene to the director.
 */
#include "driving/WorldViewer.h"

#include "driving/mainSceneLayer.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "state/GameManager.h"

#include <algorithm>

namespace {

constexpr float kSpeed = 360.0f;       // points per second along the level
constexpr float kFastFactor = 4.0f;
constexpr float kAutoSpeed = 240.0f;
constexpr float kStartHeight = 80.0f;  // above the hill, like the truck
constexpr engine::Color4B kMarkerColour{230, 60, 30, 255};

// The point the camera follows: a small square over the hills.
class ViewerPoint : public engine::Node {
public:
    static ViewerPoint* create(mainSceneLayer* layer, bool autoAdvance)
    {
        auto* point = new ViewerPoint(layer, autoAdvance);
        point->autorelease();
        return point;
    }

    void update(float dt) override
    {
        const engine::Platform* platform = engine::Director::shared().platform();
        if (!platform)
            return;
        const engine::InputState& in = platform->inputState();
        // Stick and keys are summed without a limit, so using both moves the marker faster, and
        // opposite keys cancel out.
        float along = in.axis(engine::PadAxis::LeftX);
        along += (in.key(engine::Key::Right) || in.key(engine::Key::D)) ? 1.0f : 0.0f;
        along -= (in.key(engine::Key::Left) || in.key(engine::Key::A)) ? 1.0f : 0.0f;
        // Negated so that a negative stick value raises the marker, as the Up key does.
        float up = -in.axis(engine::PadAxis::LeftY);
        up += (in.key(engine::Key::Up) || in.key(engine::Key::W)) ? 1.0f : 0.0f;
        up -= (in.key(engine::Key::Down) || in.key(engine::Key::S)) ? 1.0f : 0.0f;
        const float speed = kSpeed * (in.key(engine::Key::Space) ? kFastFactor : 1.0f);

        // Space speeds up only the steered part: Right with Space and autoAdvance gives 360 * 4 +
        // 240 = 1680 points per second, or 28 in a sixtieth of a second.
        float x = position().x + (along * speed + (autoAdvance_ ? kAutoSpeed : 0.0f)) * dt;
        x = std::clamp(x, 0.0f, layer_->levelWidth());
        // height_ is measured from the hill, not from the world's bottom, so the marker follows
        // slopes, and the floor of 0 keeps it from sinking into them.
        height_ = std::max(height_ + up * speed * dt, 0.0f);
        setPosition(x, layer_->terrain.heightAt(x) + height_);
    }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float) override
    {
        renderer.drawSolidRect(worldTransform, engine::Rect(-4, -4, 8, 8), kMarkerColour);
    }

private:
    ViewerPoint(mainSceneLayer* layer, bool autoAdvance) : layer_(layer), autoAdvance_(autoAdvance) {}

    mainSceneLayer* layer_;
    bool autoAdvance_;
    float height_ = kStartHeight;
};

} // namespace

engine::Scene* WorldViewer::scene(int level, bool autoAdvance)
{
    // scene2() takes no level, so the choice is passed through the shared manager and must be set
    // first.
    GameManager::sharedGameManager()->currentLevel = level;
    engine::Scene* scene = mainSceneLayer::scene2();
    auto* layer = static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
    ViewerPoint* point = ViewerPoint::create(layer, autoAdvance);
    // Only x lasts from this: update() works y out again from the hill and height_.
    point->setPosition(layer->truckStartPosition());
    layer->addChild(point, 1);
    point->scheduleUpdate();
    layer->setCameraTarget(point);
    // A look around has no clock to run out.
    layer->unschedule("clockIt");
    return scene;
}

void WorldViewer::open(int level, bool autoAdvance)
{
    engine::Director& director = engine::Director::shared();
    engine::Scene* s = scene(level, autoAdvance);
    // replaceScene() needs a scene to replace, so the very first one is started with
    // runWithScene().
    if (director.runningScene())
        director.replaceScene(s);
    else
        director.runWithScene(s);
}

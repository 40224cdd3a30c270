/*
 * Makes the sprites and polygons for what the simulation has built. makePictures() walks the build
 * order once; later, addReward(), addStone(), addDrum() and addStaticWood() first add to the
 * simulation and then picture its newest object. objectSprites_ uses the same indices as the
 * simulation's objects, which is how objectSprite() finds the picture of an object. The hill
 * helpers read the terrain to mark covered segments and fill the way points.
 */
#include "driving/mainSceneLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "pictures/Box2DSprite.h"
#include "simulation/ObjectTypes.h"
#include "world/PRFilledPolygon.h"
#include "world/RoadsideBuilder.h"

#include <cstdio>

// The pictures of what the simulation built, made in the order it was built (equal z draws in
// insertion order): the hill walk's dressing and objects, the truck, then each module's
// dressing and outline.
namespace {
constexpr int kModuleZ = -1;
constexpr int kObstacleZ = -20;
constexpr int kPickupZ = -15;
constexpr float kPickupSpinSeconds = 5.0f;
constexpr float kPickupSpinDegrees = 180.0f;
} // namespace

void mainSceneLayer::makePictures()
{
    bool truckMade = false;
    for (const simulation::BuildStep& step : simulation_->buildOrder()) {
        switch (step.kind) {
        case simulation::BuildStep::Decoration:
            addDecorationSprite(simulation_->decorations()[static_cast<std::size_t>(step.index)]);
            break;
        case simulation::BuildStep::Object:
            addObjectSprite(step.index);
            break;
        case simulation::BuildStep::Truck:
            createTruck();
            prepareEvents();
            truckMade = true;
            break;
        case simulation::BuildStep::Module:
            addModulePolygon(simulation_->modules()[static_cast<std::size_t>(step.index)]);
            break;
        }
    }
    // A build order without a truck step still needs prepareEvents(), which otherwise runs right
    // after createTruck().
    if (!truckMade)
        prepareEvents();
}

void mainSceneLayer::coverHillsUnderModules()
{
    // A little above the surface: a module's sunk foot leaves the hill's own snow showing.
    const engine::Vec2 lift(0.0f, 4.0f);
    const world::HillTerrain& hills = terrain();
    // Key points bound the segments, so n points give n - 1 entries, and with none or one the loop
    // doesn't run.
    for (int i = 0; i + 1 < hills.hillKeyPointCount; ++i) {
        // The middle decides for the whole segment. Points (0, 100) and (40, 120) give (20, 110),
        // which is tested at (20, 114) after the lift.
        const engine::Vec2 mid = (hills.hillKeyPoints[i] + hills.hillKeyPoints[i + 1]) * 0.5f;
        hillMesh.coveredSegments[i] = simulation_->fairPlacement().insideModule(mid + lift);
    }
}

void mainSceneLayer::generateWayPoints()
{
    const world::HillTerrain& hills = terrain();
    wayPointCount = world::generateWayPoints(hills.hillKeyPoints, hills.hillKeyPointCount,
                                             engine::Director::shared().winSize(), wayPoints);
}

void mainSceneLayer::addModulePolygon(const simulation::ModuleOutline& module)
{
    // The outline is in points and the polygon gets pixels: at a scale of 2, (10, 5) becomes (20,
    // 10).
    const float scale = engine::Director::shared().contentScaleFactor();
    std::vector<engine::Vec2> pixels(module.polygon.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = module.polygon[i] * scale;
    char file[32];
    std::snprintf(file, sizeof file, "terrain%d.png", module.texture);
    PRFilledPolygon* polygon = PRFilledPolygon::create();
    polygon->setBorderEnabled(true);
    polygon->initWithPoints(pixels.data(), static_cast<int>(pixels.size()),
                            engine::TextureCache::shared().addImage(file));
    addChild(polygon, kModuleZ);
}

void mainSceneLayer::addDecorationSprite(const simulation::Decoration& decoration)
{
    engine::Sprite* sprite = engine::Sprite::create(decoration.image);
    sprite->setAnchorPoint(decoration.anchor);
    sprite->setPosition(decoration.position);
    // Trees and signs come before every obstacle and mark of their z, so a holder made at
    // the first of them draws them in the same order as the layer would.
    const bool scenery = decoration.onHills && (decoration.tag == world::kTreeTag || decoration.tag == world::kSignTag);
    // The holder already carries decoration.z, so its children all take z 0 and draw in the order
    // they were added.
    if (scenery)
        sceneryHolder(decoration.z)->addChild(sprite, 0, decoration.tag);
    else
        addChild(sprite, decoration.z, decoration.tag);
}

Box2DSprite* mainSceneLayer::addObjectSprite(int index)
{
    const simulation::LooseObject& object = simulation_->objects()[static_cast<std::size_t>(index)];
    // Growing with nulls keeps the indices aligned with the simulation even if objects are
    // pictured out of order: index 5 in a list of 3 makes it 6 long, with slots 3 and 4 empty.
    if (objectSprites_.size() <= static_cast<std::size_t>(index))
        objectSprites_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    Box2DSprite* sprite = Box2DSprite::spriteWithFile(object.image);
    sprite->body = object.body;
    sprite->setPosition(object.position);
    const bool pickup = simulation::isPickup(object.type);
    // The object's type also serves as the sprite's tag.
    addChild(sprite, pickup ? kPickupZ : kObstacleZ, object.type);
    if (pickup) {
        // Only pickups take the stored rotation, and they turn on from it at 180 degrees in 5
        // seconds, a full turn every 10.
        sprite->setRotation(object.rotation);
        sprite->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kPickupSpinSeconds, kPickupSpinDegrees)));
    }
    // The list holds its own reference, so its pointer stays valid after the sprite has left the
    // layer.
    sprite->retain();
    objectSprites_[static_cast<std::size_t>(index)] = sprite;
    return sprite;
}

Box2DSprite* mainSceneLayer::objectSprite(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. Null also comes
    // back for a slot that was never filled.
    return index >= 0 && static_cast<std::size_t>(index) < objectSprites_.size()
               ? objectSprites_[static_cast<std::size_t>(index)]
               : nullptr;
}

Box2DSprite* mainSceneLayer::lastObjectSprite()
{
    // Relies on the caller having just appended an object: with 8 in the simulation it pictures
    // index 7. An empty list would give -1, which addObjectSprite() doesn't check for.
    return addObjectSprite(static_cast<int>(simulation_->objects().size()) - 1);
}

Box2DSprite* mainSceneLayer::addReward(engine::Vec2 point, int kind)
{
    simulation_->addReward(point, kind);
    return lastObjectSprite();
}

Box2DSprite* mainSceneLayer::addStone(engine::Vec2 point, int kind)
{
    simulation_->addStone(point, kind);
    return lastObjectSprite();
}

Box2DSprite* mainSceneLayer::addDrum(engine::Vec2 point, int kind)
{
    simulation_->addDrum(point, kind);
    return lastObjectSprite();
}

Box2DSprite* mainSceneLayer::addStaticWood(engine::Vec2 point)
{
    simulation_->addStaticWood(point);
    return lastObjectSprite();
}

engine::Node* mainSceneLayer::sceneryHolder(int z)
{
    // There is one holder for each z. The first tree or sign at that z makes it, which fixes its
    // place among the layer's children, and later ones join it.
    for (const SceneryHolder& holder : sceneryHolders)
        if (holder.z == z)
            return holder.node;
    engine::Node* node = engine::Node::create();
    node->setDrawingCached(true);
    addChild(node, z);
    // The list keeps a bare pointer; being the layer's child is what keeps the node alive.
    sceneryHolders.push_back({z, node});
    return node;
}

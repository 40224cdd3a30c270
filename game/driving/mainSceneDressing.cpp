#include "driving/mainSceneLayer.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "state/GameManager.h"
#include "world/ModuleLayout.h"
#include "world/PRFilledPolygon.h"
#include "world/RandomSource.h"
#include "world/RoadsideBuilder.h"
#include "world/RoadsideDressing.h"
#include "world/StaticBodies.h"

#include <cstdio>

namespace {
constexpr int kModuleZ = -1;
}

world::RandomSource& mainSceneLayer::random() const
{
    return randomSource ? *randomSource : world::PlatformRandom::shared();
}

world::DressingContext mainSceneLayer::dressingContext() const
{
    return {GameManager::sharedGameManager()->currentLevel, engine::Director::shared().winSize().width, levelWidth(),
            &fairPlacement};
}

void mainSceneLayer::insertStaticGroundObjects()
{
    fairPlacement.survey(terrain.hillKeyPoints, terrain.hillKeyPointCount, plannedModules());
    // A little above the surface: a module's sunk foot leaves the hill's own snow showing.
    const engine::Vec2 lift(0.0f, 4.0f);
    for (int i = 0; i + 1 < terrain.hillKeyPointCount; ++i) {
        const engine::Vec2 mid = (terrain.hillKeyPoints[i] + terrain.hillKeyPoints[i + 1]) * 0.5f;
        hillMesh.coveredSegments[i] = fairPlacement.insideModule(mid + lift);
    }
    dressingHills = true;
    const int scount = world::insertStaticGroundObjects(terrain.hillKeyPoints, terrain.hillKeyPointCount,
                                                        dressingContext(), obstacles, random(), *this);
    dressingHills = false;
    engine::logLine("scount:%d", scount);
}

void mainSceneLayer::generateWayPoints()
{
    wayPointCount = world::generateWayPoints(terrain.hillKeyPoints, terrain.hillKeyPointCount,
                                             engine::Director::shared().winSize(), wayPoints);
}

void mainSceneLayer::createModuleBody()
{
    moduleBody = world::createStaticBody(*world);
}

void mainSceneLayer::addDynamicModule(const engine::Vec2* vertices, int count, engine::Size size,
                                      engine::Vec2 position, int textureNumber)
{
    const world::ModuleLayout layout = world::layoutModule(vertices, count, size, position, hillScale,
                                                           engine::Director::shared().contentScaleFactor());
    if (moduleBody)
        world::addModuleEdges(*moduleBody, layout);
    world::dressModule(layout, dressingContext(), random(), *this);

    char file[32];
    std::snprintf(file, sizeof file, "terrain%d.png", textureNumber);
    PRFilledPolygon* polygon = PRFilledPolygon::create();
    polygon->setBorderEnabled(true);
    polygon->initWithPoints(layout.polygon.data(), static_cast<int>(layout.polygon.size()),
                            engine::TextureCache::shared().addImage(file));
    addChild(polygon, kModuleZ);
}

void mainSceneLayer::addDecoration(const char* file, engine::Vec2 point, engine::Vec2 anchor, int tag, int z)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(point);
    // Trees and signs come before every obstacle and mark of their z, so a holder made at
    // the first of them draws them in the same order as the layer would.
    const bool scenery = dressingHills && (tag == world::kTreeTag || tag == world::kSignTag);
    if (scenery)
        sceneryHolder(z)->addChild(sprite, 0, tag);
    else
        addChild(sprite, z, tag);
}

engine::Node* mainSceneLayer::sceneryHolder(int z)
{
    for (const SceneryHolder& holder : sceneryHolders)
        if (holder.z == z)
            return holder.node;
    engine::Node* node = engine::Node::create();
    node->setDrawingCached(true);
    addChild(node, z);
    sceneryHolders.push_back({z, node});
    return node;
}

engine::Size mainSceneLayer::imageSize(const char* file)
{
    // An atlas frame gives the size without loading the single image as well.
    if (const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().frame(file))
        return frame->rect.size;
    const engine::Texture2D* texture = engine::TextureCache::shared().addImage(file);
    return texture ? texture->contentSize() : engine::Size();
}

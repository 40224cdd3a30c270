/*
 * Builds whole driving scenes for several levels and checks what stands in them, how the clock,
 * camera and backdrop behave frame by frame, and what is left after the scene is gone. Tests
 * either run frames, which move simulation, layer and sprites together, or step the simulation
 * directly when only its clock matters. Camera tests make the layer follow a bare node, which they
 * place by hand. The helpers ahead of the tests count fixtures, bodies and children, and work out
 * the height of the hills in the layer and on the screen.
 */
#include "DrivingStage.h"

#include "engine/base/Log.h"
#include "overlays/mainSceneHud.h"
#include "pictures/Box2DSprite.h"
#include "pictures/Truck.h"
#include "simulation/ObjectTypes.h"
#include "simulation/TruckBody.h"
#include "world/PRFilledPolygon.h"
#include "world/RoadsideBuilder.h"
#include "world/mainSceneGround.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using DrivingScene = DrivingStage;

// Walks the body's fixture list, adding one for each edge shape; a body without fixtures gives 0.
// The body itself must not be null.
int edgeCount(const b2Body* body)
{
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        n += f->GetType() == b2Shape::e_edge;
    return n;
}

// Where a body stands in the world's list, which runs from the newest body to the oldest.
int bodyAge(const b2World& world, const b2Body* body)
{
    // Counts from the head of the list, so 0 is the newest body and GetBodyCount() - 1 the oldest.
    // A smaller result therefore means built later.
    int i = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext(), ++i)
        if (b == body)
            return i;
    // A body that is not in this world; no listed body can have this value.
    return -1;
}

// Looks at direct children only: what sits inside a holder node is not counted.
int childrenWithZ(const engine::Node* node, int z)
{
    int n = 0;
    for (const engine::Node* child : node->children())
        n += child->zOrder() == z;
    return n;
}

TEST_F(DrivingScene, Level53IsBuiltInOrder)
{
    // Must exist before show(), since the lines checked at the end are logged while the scene is
    // being built.
    engine::LogCapture log;
    mainSceneLayer* layer = show(53);
    ASSERT_NE(layer, nullptr);
    engine::Scene* scene = engine::Director::shared().runningScene();
    // Backdrop at z 2, driving layer at z 5 and HUD at z 6, so the picture of the road is drawn
    // between the other two.
    ASSERT_EQ(scene->children().size(), 3u);
    auto* backdrop = static_cast<mainSceneGround*>(scene->children()[0]);
    EXPECT_EQ(scene->children()[2]->zOrder(), 6);
    EXPECT_EQ(static_cast<engine::Node*>(layer->hud), scene->children()[2]);
    EXPECT_EQ(backdrop->zOrder(), 2);
    EXPECT_EQ(backdrop->drivingLayer, layer);
    EXPECT_EQ(layer->zOrder(), 5);
    EXPECT_EQ(layer->backdropLayer, backdrop);

    EXPECT_EQ(layer->terrain().hillKeyPointCount, 188);
    EXPECT_FLOAT_EQ(layer->levelWidth(), 10020.0f);
    // The first key point takes the height of the second, so the hills begin with a level stretch
    // at x 0.
    EXPECT_EQ(layer->terrain().hillKeyPoints[0], engine::Vec2(0.0f, layer->terrain().hillKeyPoints[1].y));
    EXPECT_EQ(simulation::Simulation::kHillScale, engine::Vec2(2.0f, 1.5f));
    EXPECT_EQ(layer->timeLeft(), 90);
    EXPECT_GT(layer->wayPointCount, 1);
    EXPECT_GT(layer->hillMesh.fillVertexCount, 0);
    EXPECT_GT(layer->hillMesh.borderVertexCount, 0);

    // Three modules: three bordered polygons at z -1 and their closed edges on one body.
    EXPECT_EQ(childrenWithZ(layer, -1), 3);
    // A closed outline has as many edges as corners, so the three modules bring 34 edges in all.
    EXPECT_EQ(edgeCount(layer->moduleBody), 15 + 12 + 7);
    EXPECT_EQ(edgeCount(layer->wallBody), 2);
    EXPECT_GT(edgeCount(layer->hillBody), 100);
    EXPECT_EQ(layer->groundBody->GetFixtureList(), nullptr);
    EXPECT_EQ(layer->world->GetGravity(), b2Vec2(0.0f, -15.0f));
    // Built in order: ground, walls, truck, module body, and the hill's edges last.
    const b2World& world = *layer->world;
    EXPECT_EQ(bodyAge(world, layer->hillBody), 0);
    EXPECT_LT(bodyAge(world, layer->moduleBody), bodyAge(world, layer->truck->body));
    EXPECT_LT(bodyAge(world, layer->truck->body), bodyAge(world, layer->wallBody));
    EXPECT_LT(bodyAge(world, layer->wallBody), bodyAge(world, layer->groundBody));
    EXPECT_EQ(bodyAge(world, layer->groundBody), world.GetBodyCount() - 1);
    // The truck stands a quarter screen in, 80 points above the first hill point.
    ASSERT_NE(layer->truck, nullptr);
    EXPECT_EQ(layer->getChildByTag(1), static_cast<engine::Node*>(layer->truck));
    EXPECT_EQ(layer->simulation().truck()->position(),
              engine::Vec2(120.0f, layer->terrain().hillKeyPoints[1].y + 80.0f));

    bool dressed = false;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& line : log.lines())
        dressed |= line.rfind("scount:", 0) == 0;
    EXPECT_TRUE(dressed);
    EXPECT_FALSE(log.contains("mainscenelayer createmodules"));
}

TEST_F(DrivingScene, EarlyLevelsKeepTheBaseModulesAndGetNoObstacles)
{
    engine::LogCapture log;
    mainSceneLayer* layer = show(2);
    EXPECT_TRUE(log.contains("mainscenelayer createmodules"));
    EXPECT_EQ(childrenWithZ(layer, -1), 0);
    for (const simulation::LooseObject& object : layer->simulation().objects())
        EXPECT_FALSE(simulation::isObstacle(object.type));
    EXPECT_EQ(layer->getChildByTag(12), nullptr);
}

TEST_F(DrivingScene, SameSeedDressesTheSameWay)
{
    auto dressing = [this](unsigned seed) {
        // Seeded right before the build, so the placing draws the same random numbers each time
        // the same seed is given.
        std::srand(seed);
        mainSceneLayer* layer = show(45);
        std::vector<engine::Vec2> placed;
        for (const engine::Node* child : layer->children()) {
            placed.push_back(child->position());
            // One level deeper as well, because trees and signs hang in holder nodes and would
            // otherwise be missed.
            for (const engine::Node* held : child->children())
                placed.push_back(held->position());
        }
        // The positions are already copied, so the scene can go. Resetting and draining let the
        // next build start afresh, and the width is then set back to 480 for it.
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        setWidth(480.0f);
        return placed;
    };
    const auto first = dressing(7u);
    EXPECT_EQ(first, dressing(7u));
    EXPECT_NE(first, dressing(8u));
}

// The hills' trees and signs are kept in one holder per z, which stands before everything
// else of its z, so they are drawn in the order the layer itself would draw them.
TEST_F(DrivingScene, HillTreesAndSignsAreHeldAheadOfEverythingElseOfTheirZ)
{
    std::srand(3u);
    mainSceneLayer* layer = show(60);
    const std::vector<engine::Node*>& children = layer->children();
    int held = 0;
    int zs = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const engine::Node* holder = children[i];
        if (!holder->isDrawingCached())
            continue;
        ++zs;
        // Children are kept in order of z, so a holder is the first of its z exactly when the
        // child before it has a smaller one.
        EXPECT_TRUE(i == 0 || children[i - 1]->zOrder() < holder->zOrder());
        // At the origin a holder shifts nothing, and its items keep the positions they would have
        // in the layer.
        EXPECT_EQ(holder->position(), engine::Vec2());
        for (const engine::Node* item : holder->children()) {
            EXPECT_TRUE(item->tag() == world::kTreeTag || item->tag() == world::kSignTag);
            ++held;
        }
    }
    EXPECT_EQ(zs, 2);
    EXPECT_GT(held, 10);
}

TEST_F(DrivingScene, ClockCountsDownAndTheEndOfTimeEndsTheRun)
{
    mainSceneLayer* layer = show(1);
    frames(61);
    EXPECT_EQ(layer->timeLeft(), 89);
    // Stepping without frames gets through the long middle part; the last second runs in real
    // frames, so that the layer itself meets the end.
    while (layer->timeLeft() > 1)
        layer->simulation().step({});
    // The last second, and the step that finds it gone.
    frames(61);
    EXPECT_EQ(layer->timeLeft(), 0);
    EXPECT_TRUE(layer->levelOver());
    // Over: the clock stops counting.
    frames(120);
    EXPECT_EQ(layer->timeLeft(), 0);
}

TEST_F(DrivingScene, TheClockStartsWhenTheFadeInEnds)
{
    show(2);
    GameManager::sharedGameManager()->currentLevel = 1;
    engine::Scene* scene = mainSceneLayer::scene2();
    // The first scene is there for the fade to start from. The new one is built by hand, because
    // the test needs it while the fade is still running.
    engine::Director::shared().replaceSceneWithFade(scene, 0.5f);
    auto* layer = static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
    int fading = 0;
    for (; engine::Director::shared().isInTransition(); ++fading) {
        EXPECT_EQ(layer->simulation().steps(), 0);
        frames(1);
    }
    // Half a second at 60 frames a second.
    EXPECT_EQ(fading, 30);
    // The frame that ends the fade takes the first step.
    frames(59);
    // One step from the frame that ended the fade and 59 from the frames after it make 60, a full
    // second, which takes the clock from 90 to 89.
    EXPECT_EQ(layer->simulation().steps(), 60);
    EXPECT_EQ(layer->timeLeft(), 89);
}

TEST_F(DrivingScene, BackKeyArrivesAfterADelay)
{
    mainSceneLayer* layer = show(1);
    frames(60);
    EXPECT_FALSE(layer->isKeypadEnabled());
    frames(20);
    // The two checks bracket the delay between 60 and 80 frames without fixing the exact frame.
    EXPECT_TRUE(layer->isKeypadEnabled());
}

TEST_F(DrivingScene, CameraFollowsItsTargetAndTheTerrainWindowMoves)
{
    mainSceneLayer* layer = show(20);
    engine::Node* point = engine::Node::create();
    layer->addChild(point);
    // The node has no body, so nothing but the test moves the camera.
    layer->setCameraTarget(point);
    const int firstTo = layer->hillMesh.toKeyPointIndex;

    point->setPosition(3000.0f, 100.0f);
    frames(1);
    // The target is held 120 points, a quarter of the 480-point screen, from the left edge: 3000 -
    // 120 = 2880. The backdrop moves by that amount unscaled, while the layer's shift is
    // multiplied by its zoom.
    EXPECT_FLOAT_EQ(layer->viewLeftX, 3000.0f - 120.0f);
    EXPECT_FLOAT_EQ(layer->backdropLayer->position().x, -2880.0f);
    EXPECT_FLOAT_EQ(layer->position().x, -2880.0f * layer->scale());
    EXPECT_GT(layer->hillMesh.fromKeyPointIndex, 0);
    EXPECT_GT(layer->hillMesh.toKeyPointIndex, firstTo);
}

// Height of the hills at x, in the layer's points, on the straight line between the two key points
// around it: between (0, 100) and (40, 120), x 10 gives 105. Each segment includes its left end
// but not its right, so a joint belongs to one segment and a segment without width is never
// divided by. From the last key point on, and left of the first, the result is 0.
float surfaceAt(const world::HillTerrain& hills, float x)
{
    for (int i = 0; i + 1 < hills.hillKeyPointCount; ++i) {
        const engine::Vec2 a = hills.hillKeyPoints[i], b = hills.hillKeyPoints[i + 1];
        if (x >= a.x && x < b.x)
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return 0.0f;
}

// The lowest screen height of the hills' surface across the screen.
float lowestSurfaceOnScreen(const mainSceneLayer& layer, float winW)
{
    const world::HillTerrain& hills = layer.terrain();
    // Key points are compared on the screen, after the layer's scroll and zoom, since that is
    // where the backdrop's feet are measured too.
    const engine::AffineTransform m = layer.nodeToWorldTransform();
    float lowest = 1e9f;
    for (int i = 0; i + 1 < hills.hillKeyPointCount; ++i) {
        const engine::Vec2 a = m.apply(hills.hillKeyPoints[i]), b = m.apply(hills.hillKeyPoints[i + 1]);
        // Skips segments wholly off the screen, and those without width, which would divide by
        // zero below.
        if (b.x < 0.0f || a.x > winW || b.x <= a.x)
            continue;
        // A straight segment is lowest at one of its ends, so testing both ends, clipped to the
        // screen, is enough.
        for (float x : {std::max(a.x, 0.0f), std::min(b.x, winW)})
            lowest = std::min(lowest, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return lowest;
}

TEST_F(DrivingScene, TheBackdropIsLeftOutOnlyWhereTheGroundHidesIt)
{
    mainSceneLayer* layer = show(45);
    engine::Node* point = engine::Node::create();
    layer->addChild(point);
    layer->setCameraTarget(point);
    const engine::Node* container = layer->backdropLayer->children().front();
    // A copy of the pointers, so the same pictures are compared at every stop.
    const std::vector<engine::Node*> pictures = container->children();
    ASSERT_EQ(pictures.size(), 3u);
    // Both ends are taken in world space: the foot at the picture's own origin, the top as high
    // above it as the part of the texture being drawn.
    auto foot = [](const engine::Node* p) { return p->convertToWorldSpace({0, 0}).y; };
    auto top = [](const engine::Node* p) {
        return p->convertToWorldSpace({0, static_cast<const engine::Sprite*>(p)->textureRect().size.height}).y;
    };

    // High above the hills nothing of the ground shows.
    point->setPosition(3000.0f, 20000.0f);
    frames(1);
    // The uncut feet and tops, against which every later stop is compared.
    std::vector<float> freeFeet, tops;
    for (const engine::Node* p : pictures) {
        freeFeet.push_back(foot(p));
        tops.push_back(top(p));
    }

    int cut = 0, steps = 0;
    // A stop every 150 points; every third one, beginning with the first, is the jump of 600
    // points, the others stand 20 above the surface.
    for (float x = 0.0f; x < layer->levelWidth(); x += 150.0f, ++steps) {
        // On the ground, and in a jump high enough for the camera to zoom out.
        point->setPosition(x, surfaceAt(layer->terrain(), x) + (steps % 3 == 0 ? 600.0f : 20.0f));
        frames(1);
        const float ground = lowestSurfaceOnScreen(*layer, 480.0f);
        bool any = false;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_NEAR(top(pictures[i]), tops[i], 1e-3f) << "x " << x << ", picture " << i;
            // A foot may rise as far as the lowest ground on the screen and no further. With that
            // ground at 80, a foot at 80 is still hidden, while one at 90 would leave an empty
            // strip of 10 points.
            EXPECT_LE(foot(pictures[i]), std::max(freeFeet[i], ground) + 1e-3f) << "x " << x << ", picture " << i;
            // A rise of more than one point counts as a cut, which keeps rounding out of the
            // count.
            any = any || foot(pictures[i]) > freeFeet[i] + 1.0f;
        }
        cut += any;
    }
    // The limits above would also hold if nothing were ever cut, so more than half of the stops
    // must show a cut.
    EXPECT_GT(cut, steps / 2);
}

TEST_F(DrivingScene, BodiesMoveTheirSprites)
{
    mainSceneLayer* layer = show(1);
    Box2DSprite* node = layer->addStone({0.0f, 0.0f}, 1);
    b2Body* body = node->body;
    // (10, 100) in metres is (320, 3200) in points, high enough for the stone to fall freely
    // during the ten frames: x stays and y sinks.
    body->SetTransform(b2Vec2(10.0f, 100.0f), 0.5f);
    frames(10);
    EXPECT_NEAR(node->position().x, 320.0f, 1e-3f);
    EXPECT_LT(node->position().y, 3200.0f);
    EXPECT_FLOAT_EQ(node->position().y, body->GetPosition().y * 32.0f);
    // Bodies turn counter-clockwise in radians and nodes clockwise in degrees, hence the negative
    // factor: 0.5 becomes about -28.65.
    EXPECT_NEAR(node->rotation(), 0.5f * -57.29578f, 1e-3f);
}

TEST_F(DrivingScene, LeavingTheSceneReleasesEverything)
{
    // Font sizes the scene opens first keep their glyph sheets for the process: counted from
    // after a first visit.
    show(60);
    frames(3);
    setWidth(480.0f);
    // The texture cache is emptied before both counts, so that cached pictures do not pass for
    // leaked ones.
    engine::TextureCache::shared().removeAll();
    const std::size_t before = engine::Ref::liveCount();
    {
        engine::LogCapture log;
        show(60);
        frames(3);
        engine::Director::shared().reset();
        // Autoreleased objects live until the pool is drained, so this has to come before the
        // check for the layer's dealloc line.
        engine::AutoreleasePool::shared().drain();
        EXPECT_TRUE(log.contains("mainSceneLayer dealloc"));
    }
    setWidth(480.0f);
    engine::TextureCache::shared().removeAll();
    // Fewer live objects than before are fine; only growth would mean that the second visit left
    // something behind.
    EXPECT_LE(engine::Ref::liveCount(), before);
}

} // namespace

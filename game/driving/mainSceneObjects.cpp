/*
 * Places stones, drums, logs and pickups as plain sprites and creates no bodies. The three
 * obstacle methods share standOn and differ in the ObstacleKind they pass, while addReward centres
 * its sprite on the point and sets it spinning.
 */
#include "driving/mainSceneLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "world/RandomSource.h"

#include <cstdio>

// The loose objects as sprites in their places; their bodies join with the driving rules.
namespace {

constexpr int kObstacleZ = -20;
constexpr int kPickupZ = -15;

// The pattern needs exactly one %d, which standOn fills with the number: kStone with 3 gives
// stone3.png.
struct ObstacleKind {
    const char* fileFormat;
    int tag;
};
constexpr ObstacleKind kStone{"stone%d.png", 12};
constexpr ObstacleKind kDrum{"drum%d.png", 11};
constexpr ObstacleKind kLog{"wood%d.png", 10};

constexpr float kPickupSpinSeconds = 5.0f;
constexpr float kPickupSpinDegrees = 180.0f;
constexpr int kSmallPickupTag = 7;
constexpr int kLargePickupTag = 8;

// Stands the image on point: its lower edge rests there.
engine::Sprite* standOn(engine::Layer& layer, const ObstacleKind& kind, int number, engine::Vec2 point)
{
    char file[32];
    // A name longer than 31 characters would be cut short, so new patterns have to stay below
    // that.
    std::snprintf(file, sizeof file, kind.fileFormat, number);
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(point.x, point.y + sprite->contentSize().height * 0.5f);
    layer.addChild(sprite, kObstacleZ, kind.tag);
    return sprite;
}

} // namespace

void mainSceneLayer::addStone(engine::Vec2 point, int kind)
{
    standOn(*this, kStone, kind, point);
}

void mainSceneLayer::addDrum(engine::Vec2 point, int kind)
{
    standOn(*this, kDrum, kind, point);
}

void mainSceneLayer::addStaticWood(engine::Vec2 point)
{
    standOn(*this, kLog, 1, point);
}

engine::Sprite* mainSceneLayer::addReward(engine::Vec2 point, int kind)
{
    // Any kind other than 2 counts as small, for the image as well as the tag.
    const bool large = kind == 2;
    engine::Sprite* sprite = engine::Sprite::create(large ? "reward2.png" : "reward.png");
    sprite->setPosition(point);
    addChild(sprite, kPickupZ, large ? kLargePickupTag : kSmallPickupTag);
    sprite->setRotation(static_cast<float>(random().next() % 360));
    // 180 degrees in 5 seconds, repeated without end, is one turn in 10 seconds.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kPickupSpinSeconds, kPickupSpinDegrees)));
    return sprite;
}

/*
 * Puts stones, drums, logs and pickups on the road as sprites with Box2D bodies. Each add method
 * creates and places its sprite first, because the body takes its start position from the sprite
 * and circles and boxes are measured from the image. The sprite then goes to the matching InBox2d
 * method, which picks body type, shape and material and ends in addFixture. Stones use a fixed
 * outline from a table instead of the image size.
 */
#include "driving/Box2DSprite.h"
#include "driving/ObjectTypes.h"
#include "driving/mainSceneLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "world/RandomSource.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <cstdio>

// The loose objects of the road: stones, drums and logs that roll and bounce, and the
// pickups the truck drives through. Each is a sprite bound to its own body.
namespace {

constexpr int kObstacleZ = -20;
constexpr int kPickupZ = -15;
constexpr float kPickupSpinSeconds = 5.0f;
constexpr float kPickupSpinDegrees = 180.0f;
constexpr float kStoneSkin = 0.01f;

struct Material {
    float density;
    float friction;
    float restitution;
};
constexpr Material kStoneMaterial{20.0f, 0.8f, 0.2f};
constexpr Material kDrumMaterial{25.0f, 1.0f, 0.6f};
constexpr Material kLogMaterial{20.0f, 1.0f, 0.1f};
constexpr Material kPickupMaterial{1.0f, 0.2f, 0.0f};
// Drums 1 to 4 lie and roll; 5 to 8 stand.
constexpr int kFirstStandingDrum = 5;

// The array has room for six vertices, but shorter outlines leave the tail zero-filled. Count must
// match the listed points, or zero vertices at the centre would be passed on with the real ones.
struct StoneOutline {
    b2Vec2 vertices[6];
    int count;
};
// Fixed in metres, whatever the image size.
const StoneOutline kStoneOutlines[8] = {
    {{{-0.146875f, 0.225f}, {-0.275f, 0.05f}, {-0.090625f, -0.225f}, {0.225f, -0.203125f}, {0.26875f, 0.165625f}}, 5},
    {{{-0.271875f, 0.13125f}, {-0.265625f, -0.109375f}, {0.265625f, -0.084375f}, {0.209375f, 0.13125f}}, 4},
    {{{-0.146875f, 0.25f}, {-0.28125f, 0.06875f}, {-0.09375f, -0.21875f}, {0.225f, -0.234375f}, {0.225f, 0.13125f}}, 5},
    {{{-0.26875f, 0.071875f}, {-0.26875f, -0.09375f}, {-0.10625f, -0.171875f}, {0.25f, -0.115625f},
      {0.234375f, 0.153125f}, {-0.090625f, 0.14375f}},
     6},
    {{{-0.16875f, 0.15f}, {-0.275f, -0.015625f}, {-0.25625f, -0.165625f}, {0.26875f, -0.159375f},
      {0.25625f, 0.09375f}, {0.11875f, 0.165625f}},
     6},
    {{{-0.171875f, 0.146875f}, {-0.265625f, -0.00625f}, {-0.265625f, -0.14375f}, {0.2625f, -0.121875f},
      {0.175f, 0.178125f}},
     5},
    {{{-0.125f, 0.10625f}, {-0.246875f, 0.034375f}, {-0.2625f, -0.11875f}, {0.278125f, -0.11875f}, {0.225f, 0.1125f}}, 5},
    {{{-0.13125f, 0.13125f}, {-0.25f, 0.015625f}, {-0.275f, -0.115625f}, {0.26875f, -0.115625f},
      {0.228125f, 0.13125f}},
     5},
};

// Reads the sprite's position once, so the sprite has to stand in its final place before this
// call. Points become metres here.
b2Body* bindBody(b2World& world, Box2DSprite* sprite, b2BodyType type)
{
    b2BodyDef def;
    def.type = type;
    def.position.Set(sprite->position().x / kPointsPerMetre, sprite->position().y / kPointsPerMetre);
    return createBoundBody(world, def, sprite);
}

// The fixture definition points at the caller's shape, and CreateFixture clones it, so callers can
// pass shapes that live on the stack.
void addFixture(b2Body* body, const b2Shape& shape, const Material& material, bool sensor = false)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.density = material.density;
    def.friction = material.friction;
    def.restitution = material.restitution;
    def.isSensor = sensor;
    // Category 1 with a full mask and group 0: the group overrides nothing, so the other fixture's
    // mask must also accept category 1 for a contact.
    def.filter.categoryBits = 1;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    body->CreateFixture(&def);
}

// Half the image width is the radius and the height is ignored, so a 64-point-wide image gives 32
// / kPointsPerMetre metres.
b2CircleShape circleOfImage(const engine::Sprite* sprite)
{
    b2CircleShape circle;
    circle.m_radius = sprite->contentSize().width * 0.5f / kPointsPerMetre;
    return circle;
}

// Stands the image on point: its lower edge rests there.
Box2DSprite* standOn(engine::Layer& layer, const char* file, int tag, engine::Vec2 point)
{
    Box2DSprite* sprite = Box2DSprite::spriteWithFile(file);
    sprite->setPosition(point.x, point.y + sprite->contentSize().height * 0.5f);
    layer.addChild(sprite, kObstacleZ, tag);
    return sprite;
}

// Returns out itself, so the name lasts as long as the caller's buffer. Taking the array by
// reference keeps sizeof at 32 instead of the size of a pointer.
const char* numberedImage(char (&out)[32], const char* format, int kind)
{
    std::snprintf(out, sizeof out, format, kind);
    return out;
}

} // namespace

void mainSceneLayer::addStone(engine::Vec2 point, int kind)
{
    char file[32];
    addStoneInBox2d(standOn(*this, numberedImage(file, "stone%d.png", kind), driving::kStone, point), kind);
}

void mainSceneLayer::addDrum(engine::Vec2 point, int kind)
{
    char file[32];
    addDrumInBox2d(standOn(*this, numberedImage(file, "drum%d.png", kind), driving::kDrum, point), kind);
}

void mainSceneLayer::addStaticWood(engine::Vec2 point)
{
    addStaticWoodInBox2d(standOn(*this, "wood1.png", driving::kLog, point));
}

// Kind 2 gives the large pickup and any other number the small one. The point is the centre of the
// image here, not its lower edge.
engine::Sprite* mainSceneLayer::addReward(engine::Vec2 point, int kind)
{
    const bool large = kind == 2;
    Box2DSprite* sprite = Box2DSprite::spriteWithFile(large ? "reward2.png" : "reward.png");
    sprite->setPosition(point);
    addChild(sprite, kPickupZ, large ? driving::kLargePickup : driving::kSmallPickup);
    addRewardInBox2d(sprite);
    sprite->setRotation(static_cast<float>(random().next() % 360));
    // Turns 180 degrees in 5 seconds, 36 a second, so a full turn takes 10 seconds.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kPickupSpinSeconds, kPickupSpinDegrees)));
    return sprite;
}

void mainSceneLayer::addStoneInBox2d(Box2DSprite* sprite, int kind)
{
    // The mask keeps the index within the eight outlines: kind 1 gives 0, kind 8 gives 7, and kind
    // 9 wraps round to 0.
    const StoneOutline& outline = kStoneOutlines[(kind - 1) & 7];
    b2PolygonShape polygon;
    polygon.Set(outline.vertices, outline.count);
    // Must follow Set, since it replaces the skin radius the polygon shape was constructed with.
    polygon.m_radius = kStoneSkin;
    addFixture(bindBody(*world, sprite, b2_dynamicBody), polygon, kStoneMaterial);
}

void mainSceneLayer::addDrumInBox2d(Box2DSprite* sprite, int kind)
{
    b2Body* body = bindBody(*world, sprite, b2_dynamicBody);
    // Kinds up to 4 get a circle so that they can roll; from 5 on the drum gets a box and stands
    // on its flat side.
    if (kind < kFirstStandingDrum) {
        addFixture(body, circleOfImage(sprite), kDrumMaterial);
        return;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents, hence the 0.5 on both sides.
    box.SetAsBox(sprite->contentSize().width * 0.5f / kPointsPerMetre,
                 sprite->contentSize().height * 0.5f / kPointsPerMetre);
    addFixture(body, box, kDrumMaterial);
}

void mainSceneLayer::addStaticWoodInBox2d(Box2DSprite* sprite)
{
    // A log rolls like a drum, whatever the name says.
    addFixture(bindBody(*world, sprite, b2_dynamicBody), circleOfImage(sprite), kLogMaterial);
}

void mainSceneLayer::addRewardInBox2d(Box2DSprite* sprite)
{
    // The static body stays put without support, and the sensor flag makes contacts register
    // without pushing the truck.
    addFixture(bindBody(*world, sprite, b2_staticBody), circleOfImage(sprite), kPickupMaterial, true);
}

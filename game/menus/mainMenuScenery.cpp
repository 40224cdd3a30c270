// The main menu's decorative scene: a strip of snowy ground, the player's truck driving back
// and forth on it, and falling snow.
#include "menus/mainMenuLayer.h"

#include "pictures/Truck.h"

#include "engine/fx/ParticleSnow.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <array>
#include <numbers>

namespace {

// Length of one physics step in seconds. tick feeds the world only whole steps of this length, so
// the drive looks the same at any frame rate.
constexpr float kStep = 1.0f / 60.0f;
// A stall longer than this costs one step, not a burst of catch-up steps.
constexpr float kLongestCatchUp = 1.0f / 12.0f;
constexpr int kVelocityIterations = 3;
constexpr int kPositionIterations = 2;
constexpr int kTruckZ = 8;
constexpr int kSnowZ = 1;
// With 100 flakes born a second, each living 2 to 4 seconds, about 300 are alive at once, so the
// pool does not run out.
constexpr int kSnowParticles = 700;
constexpr int kSnowWarmUpSteps = 120;
constexpr float kSnowWarmUpDt = 0.016f;
// Where the truck turns back, in screen widths.
constexpr float kTurnLeft = -0.3f;
constexpr float kTurnRight = 1.3f;

// The ground strip, in metres from the screen centre: a gentle dip about a metre above
// the bottom edge that runs far past both sides.
const std::array<b2Vec2, 20> kGround = {{
    {-22.398184f, -3.931250f}, {-11.193153f, -3.931250f}, {-10.603206f, -3.946875f}, {-9.973665f, -4.056250f},
    {-9.189710f, -4.265625f},  {-8.227581f, -4.371875f},  {-6.881393f, -4.465625f},  {-5.210537f, -4.515625f},
    {-3.860390f, -4.450000f},  {-2.383544f, -4.328125f},  {-0.954209f, -4.150000f},  {0.190050f, -4.065625f},
    {1.540197f, -4.065625f},   {3.191256f, -4.056250f},   {4.767087f, -4.065625f},   {6.552765f, -4.131250f},
    {8.100882f, -4.246875f},   {9.898438f, -4.350000f},   {11.236706f, -4.528125f},  {22.402143f, -4.528125f},
}};

} // namespace

double mainMenuLayer::accumulator = 0.0;

// Has to run before createTruck and tick, which both use the world it makes.
void mainMenuLayer::initBox2dWorld()
{
    world = new b2World(b2Vec2(0.0f, -10.0f));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);

    // A default body definition is a static body at the origin, so the edge coordinates below are
    // world coordinates.
    b2BodyDef def;
    groundBody = world->CreateBody(&def);
    const engine::Size win = engine::Director::shared().winSize();
    const b2Vec2 centre(win.width / 2 / kPointsPerMetre, win.height / 2 / kPointsPerMetre);
    // Joins neighbouring points, so 20 points give 19 edges; testing i + 1 keeps the last pair
    // inside the array. Box2D clones the shape, so the local edge may go out of scope.
    for (std::size_t i = 0; i + 1 < kGround.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(kGround[i] + centre, kGround[i + 1] + centre);
        groundBody->CreateFixture(&edge, 0.0f);
    }
}

// Starts the truck at -0.25 of the width, just inside the left turning point at -0.3, heading
// right.
void mainMenuLayer::createTruck()
{
    const engine::Size win = engine::Director::shared().winSize();
    truck = new Truck();
    // A null truck is a valid state afterwards: tick and placeSpritesFromBodies check for it, and
    // the scene runs with ground and snow alone.
    if (!truck->initWithWorld(world, {-0.25f * win.width, 0.2f * win.height + 80.0f})) {
        truck->release();
        truck = nullptr;
        return;
    }
    // The wheels are added beside the truck, not under it, because each gets its own position and
    // rotation from its own body. They stay hidden until tick has placed them.
    for (engine::Sprite* s : {static_cast<engine::Sprite*>(truck), static_cast<engine::Sprite*>(truck->leftWheel),
                              static_cast<engine::Sprite*>(truck->rightWheel)}) {
        s->setVisible(false);
        addChild(s, kTruckZ);
    }
    truck->setMotorSpeed(-std::numbers::pi_v<float>);
}

void mainMenuLayer::initSnowEmitter()
{
    const engine::Size win = engine::Director::shared().winSize();
    snow = engine::ParticleSnow::create(kSnowParticles);
    engine::ParticleSettings& s = snow->settings();
    // Centred just above the top edge; the position variance of half the width spreads births over
    // the whole width.
    snow->setPosition(win.width / 2, win.height + 10.0f);
    s.posVar = {win.width / 2, 0.0f};
    s.speed = 50.0f;
    s.speedVar = 15.0f;
    s.gravity = {0.0f, -10.0f};
    s.life = 3.0f;
    s.lifeVar = 1.0f;
    s.startSize = 5.0f;
    s.startSizeVar = 2.5f;
    s.endSize = engine::ParticleSettings::kSameAsStart;
    s.startColor = {0.9f, 0.9f, 0.9f, 1.0f};
    s.startColorVar = {0.0f, 0.0f, 0.1f, 0.0f};
    s.emissionRate = 100.0f;
    s.additive = false;
    snow->setTexture(engine::TextureCache::shared().addImage("snow2.png"));
    addChild(snow, kSnowZ);
    // Runs 120 × 0.016 = 1.92 seconds of snowfall in advance, so the screen does not open with an
    // empty sky.
    for (int i = 0; i < kSnowWarmUpSteps; ++i)
        snow->update(kSnowWarmUpDt);
}

// Adds the frame time to the accumulator and spends it in whole steps: a frame of 0.04 s runs two
// and leaves about 0.0067 s for the next. A stall of 0.1 s exceeds the limit, so it is cut to one
// step and the rest is dropped.
void mainMenuLayer::tick(float dt)
{
    accumulator += dt;
    if (accumulator > kLongestCatchUp)
        accumulator = kStep;
    while (accumulator >= kStep) {
        accumulator -= kStep;
        world->Step(kStep, kVelocityIterations, kPositionIterations);
    }
    placeSpritesFromBodies();
    if (!truck)
        return;

    const float width = engine::Director::shared().winSize().width;
    const float x = truck->position().x;
    // Between the two turning points nothing changes and the truck keeps its direction. A negative
    // motor speed drives right, a positive one left.
    if (x < kTurnLeft * width) {
        truck->setFlipX(false);
        truck->setMotorSpeed(-std::numbers::pi_v<float>);
    } else if (x > kTurnRight * width) {
        truck->setFlipX(true);
        truck->setMotorSpeed(std::numbers::pi_v<float>);
    }
    // Comes after placeSpritesFromBodies, so the sprites are first drawn where their bodies are.
    if (!truck->isVisible())
        for (engine::Node* n : {static_cast<engine::Node*>(truck), static_cast<engine::Node*>(truck->leftWheel),
                                static_cast<engine::Node*>(truck->rightWheel)})
            n->setVisible(true);
}

void mainMenuLayer::placeSpritesFromBodies()
{
    if (!truck)
        return;
    for (Box2DSprite* node : {static_cast<Box2DSprite*>(truck), truck->leftWheel, truck->rightWheel}) {
        const b2Vec2 p = node->body->GetPosition();
        node->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
        // Box2D angles are radians growing counter-clockwise, while the sprite takes degrees of
        // the opposite sign: a quarter turn of pi/2 becomes -90.
        node->setRotation(-node->body->GetAngle() * 180.0f / std::numbers::pi_v<float>);
    }
}

#include "driving/mainSceneLayer.h"

#include "app/HostBridge.h"
#include "driving/ContactListener.h"
#include "driving/FollowCamera.h"
#include "driving/KeyControls.h"
#include "driving/MotorSpeed.h"
#include "driving/ObjectTypes.h"
#include "driving/Truck.h"
#include "driving/particleFlower.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levels/particleLevel.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"
#include "world/Backdrop.h"
#include "world/MeshDrawing.h"
#include "world/RandomSource.h"
#include "world/StaticBodies.h"
#include "world/WorldScale.h"
#include "world/mainSceneGround.h"

#include <box2d/box2d.h>

namespace {

constexpr int kBackdropZ = 2;
constexpr int kLevelLayerZ = 5;
constexpr int kHudZ = 6;
constexpr int kTruckZ = -10;

constexpr engine::TexParams kBorderParams{engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                          engine::TextureWrap::Repeat, engine::TextureWrap::ClampToEdge};
constexpr engine::TexParams kFillParams{engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                        engine::TextureWrap::Repeat, engine::TextureWrap::Repeat};

const b2Vec2 kGravity(0.0f, -15.0f);
constexpr float kPhysicsStep = 1.0f / 60.0f;
constexpr int kVelocityIterations = 3;
constexpr int kPositionIterations = 2;
constexpr float kRadiansToSpriteDegrees = -57.29578f;
constexpr float kBackKeyDelay = 1.2f;
constexpr engine::Color4B kOpaqueWhite{255, 255, 255, 255};

engine::Sprite* retainedTerrainSprite(const char* file, const engine::TexParams& params)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (engine::Texture2D* texture = sprite->texture())
        texture->setTexParameters(params);
    sprite->retain();
    return sprite;
}

int textureWidth(const engine::Sprite* sprite)
{
    return static_cast<int>(sprite->contentSize().width);
}

} // namespace

mainSceneLayer::mainSceneLayer() = default;

mainSceneLayer::~mainSceneLayer()
{
    engine::logLine("mainSceneLayer dealloc");
    if (truck)
        truck->release();
    // The world takes every body, fixture and joint with it.
    delete world;
    delete contactListener;
    if (borderSprite)
        borderSprite->release();
    if (fillSprite)
        fillSprite->release();
    if (starBurst)
        starBurst->release();
    if (resultDelay)
        resultDelay->release();
}

engine::Scene* mainSceneLayer::scene2()
{
    const int level = GameManager::sharedGameManager()->currentLevel;
    engine::Scene* scene = engine::Scene::create();

    mainSceneGround* backdrop = mainSceneGround::create();
    scene->addChild(backdrop, kBackdropZ);

    mainSceneLayer* layer = createLevelLayer(level);
    layer->init();
    layer->initWithGround(backdrop);
    layer->setAnchorPoint({0.0f, 0.0f});
    scene->addChild(layer, kLevelLayerZ, kLevelLayerTag);
    backdrop->drivingLayer = layer;
    mainSceneHud* hud = mainSceneHud::create();
    hud->gameLayer = layer;
    scene->addChild(hud, kHudZ);
    layer->hud = hud;
    KeyControls::attach(layer);
    return scene;
}

bool mainSceneLayer::initWithGround(mainSceneGround* backdrop)
{
    if (!engine::Layer::init())
        return false;
    GameManager* game = GameManager::sharedGameManager();
    game->playBgAudio(false);
    game->backFromBackground = false;
    backdropLayer = backdrop;
    // No landing sound in the first two seconds.
    lastHitSoundLeft = lastHitSoundRight = GameManager::getTickCount() + 1;

    hillScale = engine::Vec2(2.0f, 1.5f);
    hillMesh.prevFromKeyPointIndex = hillMesh.prevToKeyPointIndex = -1;
    terrain.hillKeyPointCount = 1;
    borderSprite = retainedTerrainSprite("terrain1.png", kBorderParams);
    fillSprite = retainedTerrainSprite("terrain2.png", kFillParams);
    game->runCoins = 0;

    initWorld();
    createGround();
    createLevel();
    stretchHillVertice(hillScale.x, hillScale.y);
    createBackground();
    insertSideHillVertice();
    insertStaticGroundObjects();
    generateWayPoints();
    resetHillVertices3();
    createWall();
    createTruck();
    prepareEvents();
    createModuleBody();
    createModules();
    resetBox2DBodyWhole();

    timeLeft = GameManager::getLevelParam(game->currentLevel).timeLimit;
    scheduleUpdate();
    schedule("clockIt", [this](float dt) { clockIt(dt); }, 1.0f);
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kBackKeyDelay),
                                       engine::CallFunc::create([this] { setKeypad(); })));
    hideADJNI();
    return true;
}

void mainSceneLayer::initWorld()
{
    world = new b2World(kGravity);
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    contactListener = new ContactListener();
    world->SetContactListener(contactListener);
}

void mainSceneLayer::createTruck()
{
    truck = new Truck();
    truck->initWithWorld(world, truckStartPosition());
    addChild(truck, kTruckZ, driving::kChassis);
    addChild(truck->leftWheel, kTruckZ, driving::kLeftWheel);
    addChild(truck->rightWheel, kTruckZ, driving::kRightWheel);
    setCameraTarget(truck);
}

engine::Vec2 mainSceneLayer::truckStartPosition() const
{
    return {engine::Director::shared().winSize().width * 0.25f, terrain.hillKeyPoints[1].y + 80.0f};
}

void mainSceneLayer::createLevel()
{
    engine::logLine("mainscenelayer createlevel");
}

void mainSceneLayer::createModules()
{
    engine::logLine("mainscenelayer createmodules");
}

void mainSceneLayer::update(float dt)
{
    if (runEndTests())
        return;

    if (GameManager::sharedGameManager()->touchSteering)
        checkControlButtons();
    handleCollision();
    motorSpeed = driving::nextMotorSpeed(motorSpeed, brakeHeld, accelHeld);
    truck->setMotorSpeed(motorSpeed);
    slowDownAfterPass();
    world->Step(kPhysicsStep, kVelocityIterations, kPositionIterations);
    placeSpritesFromBodies();
    followTruck();
    resetHillVertices3();
    truck->updateStateWithDeltaTime(dt);
    if (hud)
        hud->setWay(truck->position().x / levelWidth());
}

void mainSceneLayer::placeSpritesFromBodies()
{
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        // A resting body has not moved since its sprite was last placed.
        auto* node = reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
        if (!node || !body->IsAwake())
            continue;
        const b2Vec2 p = body->GetPosition();
        node->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
        // Pickups spin by their own action, so the body's angle is not copied onto them.
        if (!driving::isPickup(node->tag()))
            node->setRotation(body->GetAngle() * kRadiansToSpriteDegrees);
    }
}

void mainSceneLayer::followTruck()
{
    if (!cameraTarget)
        return;
    const driving::CameraPose pose =
        driving::followTruck(cameraTarget->position(), engine::Director::shared().winSize(), levelWidth(), scale());
    if (backdropLayer)
        backdropLayer->setPosition(pose.backdropPosition);
    setScale(pose.scale);
    setPosition(pose.layerPosition);
    viewLeftX = pose.viewLeftX;
}

void mainSceneLayer::clockIt(float dt)
{
    (void)dt;
    if (!levelOver) {
        timeLeft -= 1;
        if (timeLeft < 0)
            return;
    } else if (timeLeft < 0) {
        return;
    }
    if (hud)
        hud->setInfo(damage, GameManager::getTruckProtect(), timeLeft, score);
}

void mainSceneLayer::setKeypad()
{
    setKeypadEnabled(true);
}

void mainSceneLayer::keyBackClicked()
{
    if (!hud)
        return;
    if (GameManager::sharedGameManager()->paused)
        hud->removePause();
    else
        hud->actionPause();
}

// --- terrain ---

void mainSceneLayer::generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size)
{
    terrain.generateHillsFromVerts(vertices, count, size, engine::Director::shared().winSize().width);
}

void mainSceneLayer::stretchHillVertice(float sx, float sy)
{
    terrain.stretchHillVertice(sx, sy);
}

void mainSceneLayer::insertSideHillVertice()
{
    terrain.insertSideHillVertice();
}

void mainSceneLayer::resetHillVertices3()
{
    world::TerrainView view;
    view.viewLeftX = viewLeftX;
    view.scale = scale();
    view.winSize = engine::Director::shared().winSize();
    view.contentScale = engine::Director::shared().contentScaleFactor();
    view.borderTextureWidth = borderSprite ? textureWidth(borderSprite) : 0;
    view.fillTextureWidth = fillSprite ? textureWidth(fillSprite) : 0;
    hillMesh.resetHillVertices3(terrain.hillKeyPoints, terrain.hillKeyPointCount, view);
}

void mainSceneLayer::resetBox2DBodyWhole()
{
    hillBody = world::resetBox2DBodyWhole(*world, hillBody, terrain.hillKeyPoints, terrain.hillKeyPointCount);
}

void mainSceneLayer::draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity)
{
    (void)opacity;
    if (borderSprite && fillSprite && terrain.hillKeyPointCount > 0) {
        const engine::AffineTransform t =
            world::pixelsToPoints(worldTransform, engine::Director::shared().contentScaleFactor());
        renderer.drawMesh(t, fillSprite->texture(), hillMesh.fillVertices, hillMesh.fillTexCoords,
                          hillMesh.fillVertexCount, kOpaqueWhite, world::kMeshBlend);
        renderer.drawMesh(t, borderSprite->texture(), hillMesh.borderVertices, hillMesh.borderTexCoords,
                          hillMesh.borderVertexCount, kOpaqueWhite, world::kMeshBlend);
    }
    // Coming back from the background during a run opens the pause overlay; the flag is
    // spent either way.
    GameManager* game = GameManager::sharedGameManager();
    if (game->backFromBackground && !levelOver && hud)
        hud->actionPause();
    game->backFromBackground = false;
}

// --- backdrop and bounds ---

void mainSceneLayer::createBackground()
{
    const world::Backdrop backdrop = world::createBackdrop(engine::Director::shared().winSize().height);
    foregroundSprite0 = backdrop.foregroundSprite0;
    foregroundSprite1 = backdrop.foregroundSprite1;
    if (backdropLayer)
        backdropLayer->addChild(backdrop.container, 0);
}

void mainSceneLayer::createGround()
{
    groundBody = world::createStaticBody(*world);
}

void mainSceneLayer::createWall()
{
    wallBody = world::createWall(*world, levelWidth(), engine::Director::shared().winSize().height);
}

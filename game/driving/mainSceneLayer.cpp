/*
 * Puts one run on screen: it builds the driving scene, advances the simulation in fixed steps and
 * draws the hills. drivingScene makes the backdrop, the level layer and the HUD as siblings and
 * links them. initWithGround creates the simulation, which the frame methods use without a check,
 * so it has to succeed before the first update. Each frame then places the sprites, moves the
 * camera and rebuilds the hill mesh in that order, since each part reads what the one before it
 * set. draw submits the finished mesh.
 */
#include "driving/mainSceneLayer.h"

#include "driving/FollowCamera.h"
#include "driving/KeyControls.h"
#include "driving/WatchBar.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "menus/Screen.h"
#include "overlays/mainSceneHud.h"
#include "pictures/Box2DSprite.h"
#include "pictures/Truck.h"
#include "pictures/particleFlower.h"
#include "replay/RunSetupOf.h"
#include "services/HostBridge.h"
#include "simulation/ObjectTypes.h"
#include "simulation/TruckBody.h"
#include "state/GameManager.h"
#include "world/Backdrop.h"
#include "world/MeshDrawing.h"
#include "world/WorldScale.h"
#include "world/mainSceneGround.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace {

// The first three order the children of the scene; kTruckZ counts among the children of the level
// layer, and kWatchBarZ among those of the HUD.
constexpr int kBackdropZ = 2;
constexpr int kLevelLayerZ = 5;
constexpr int kHudZ = 6;
constexpr int kTruckZ = -10;
// Just behind the player's truck.
constexpr int kGhostZ = -11;
constexpr int kWatchBarZ = 50;

// The border image repeats one way and is clamped the other, so filtering does not mix its
// opposite edges; the fill tiles both ways.
constexpr engine::TexParams kBorderParams{engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                          engine::TextureWrap::Repeat, engine::TextureWrap::ClampToEdge};
constexpr engine::TexParams kFillParams{engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                        engine::TextureWrap::Repeat, engine::TextureWrap::Repeat};

// Box2D angles are radians counted anticlockwise, sprite rotation is degrees clockwise, hence the
// minus: a quarter turn of 1.5708 becomes -90.
constexpr float kRadiansToSpriteDegrees = -57.29578f;
constexpr float kBackKeyDelay = 1.2f;
constexpr engine::Color4B kOpaqueWhite{255, 255, 255, 255};

// The sprite comes back with a reference that the layer owns, so it outlives the autorelease pool;
// the destructor gives that reference up.
engine::Sprite* retainedTerrainSprite(const char* file, const engine::TexParams& params)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (engine::Texture2D* texture = sprite->texture())
        texture->setTexParameters(params);
    sprite->retain();
    return sprite;
}

int textureWidth(const engine::Sprite* sprite) { return static_cast<int>(sprite->contentSize().width); }

} // namespace

mainSceneLayer::mainSceneLayer(const ScreenServices& services) : services_(services), engineSound_(*services.audio) {}

mainSceneLayer* mainSceneLayer::create(const ScreenServices& services)
{
    // The layer has no run yet: simulation_ stays null until initWithGround. The autorelease pool
    // holds the only reference, so the caller has to add the layer to a parent or retain it.
    auto* layer = new mainSceneLayer(services);
    layer->autorelease();
    return layer;
}

mainSceneLayer::~mainSceneLayer()
{
    engine::logDebug("mainSceneLayer dealloc");
    // The tape is told while the simulation still exists, as simulation_ is destroyed only after
    // this body. A layer that was never given a run has nothing to hand over.
    if (simulation_)
        tape_.leave(*simulation_);
    if (truck)
        truck->release();
    // Null entries are pickups already taken, whose reference onPickup released.
    for (Box2DSprite* sprite : objectSprites_)
        if (sprite)
            sprite->release();
    if (borderSprite)
        borderSprite->release();
    if (fillSprite)
        fillSprite->release();
    if (starBurst)
        starBurst->release();
    if (resultDelay)
        resultDelay->release();
}

engine::Layer* mainSceneLayer::runLayer() { return this; }

RunView::SceneFactory mainSceneLayer::newRunScene() const { return &scene2; }

engine::Scene* mainSceneLayer::scene2() { return drivingScene(nullptr, screen::services()); }

engine::Scene* mainSceneLayer::watchScene(const replay::Replay& run) { return drivingScene(&run, screen::services()); }

void mainSceneLayer::watch(engine::Layer* from, const replay::Replay& run)
{
    // With its keys off, the screen being left cannot act on a back press during the fade.
    if (from)
        from->setKeypadEnabled(false);
    screen::fadeTo(watchScene(run));
}

engine::Scene* mainSceneLayer::drivingScene(const replay::Replay* watched, const ScreenServices& services)
{
    engine::Scene* scene = engine::Scene::create();

    mainSceneGround* backdrop = mainSceneGround::create();
    scene->addChild(backdrop, kBackdropZ);

    mainSceneLayer* layer = create(services);
    layer->init();
    if (watched) {
        // The tape has to know that it plays a stored run before initWithGround starts it.
        layer->tape_.watch(*watched);
        // The setup comes from the replay, not from the level now selected.
        layer->initWithGround(backdrop, replay::setupOf(*watched));
    } else {
        layer->initWithGround(backdrop);
    }
    // With the anchor in the corner, scaling leaves the layer's origin in place, so a level point
    // p shows at position + p * scale. followTruck and onPickup count on that.
    layer->setAnchorPoint({0.0f, 0.0f});
    scene->addChild(layer, kLevelLayerZ, kLevelLayerTag);
    backdrop->drivingLayer = layer;
    mainSceneHud* hud = mainSceneHud::create(services);
    hud->gameLayer = layer;
    scene->addChild(hud, kHudZ);
    // The HUD is linked only now, so whatever runs during initWithGround finds hud null; that is
    // one reason for the null checks.
    layer->hud = hud;
    if (watched)
        hud->addChild(WatchBar::create(layer), kWatchBarZ);
    else
        KeyControls::attach(layer);
    return scene;
}

bool mainSceneLayer::initWithGround(mainSceneGround* backdrop)
{
    const int level = services_.game->currentLevel;
    return initWithGround(backdrop, simulation::runSetupForLevel(level, engine::Director::shared().winSize().width));
}

bool mainSceneLayer::initWithGround(mainSceneGround* backdrop, const simulation::RunSetup& setup)
{
    if (!engine::Layer::init())
        return false;
    GameManager* game = services_.game;
    game->playBgAudio(false);
    // A flag left from an earlier screen would open the pause overlay on the first draw.
    game->backFromBackground = false;
    backdropLayer = backdrop;
    // No landing sound in the first two seconds.
    lastHitSoundLeft = lastHitSoundRight = GameManager::getTickCount() + 1;

    // -1 is no key point's index, so the first mesh cannot be taken for one already built.
    hillMesh.prevFromKeyPointIndex = hillMesh.prevToKeyPointIndex = -1;
    borderSprite = retainedTerrainSprite("terrain1.png", kBorderParams);
    fillSprite = retainedTerrainSprite("terrain2.png", kFillParams);

    // The listener base is private, so the conversion has to happen inside the class; make_unique
    // could not do it from a plain this.
    simulation::SimulationListener* events = this;
    simulation_ = std::make_unique<simulation::Simulation>(setup, events);
    simulation::Simulation& run = *simulation_;
    // These are borrowed pointers into the simulation, good only as long as simulation_ lives.
    world = &run.world();
    groundBody = run.groundBody();
    wallBody = run.wallBody();
    hillBody = run.hillBody();
    moduleBody = run.moduleBody();
    contactListener = &run.contacts();

    createBackground();
    coverHillsUnderModules();
    makePictures();
    tape_.start(run, *services_.records, *this, kGhostZ);
    generateWayPoints();
    // The mesh needs the terrain and both texture widths, so it comes after them; building it here
    // gives a draw before the first update something to show.
    resetHillVertices3();

    scheduleUpdate();
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kBackKeyDelay),
                                       engine::CallFunc::create([this] { setKeypad(); })));
    services_.host->hideAD();
    return true;
}

// Leaves truck null when the simulation has none or the pictures cannot be made, and the frame
// methods check for that. The reference from new stays with the layer, besides the one its parent
// takes, until the destructor.
void mainSceneLayer::createTruck()
{
    simulation::TruckBody* body = simulation_->truck();
    if (!body)
        return;
    truck = new Truck();
    if (!truck->initWithBody(*body, simulation_->setup().truck, simulation_->setup().wheel)) {
        truck->release();
        truck = nullptr;
        return;
    }
    addChild(truck, kTruckZ, simulation::kChassis);
    addChild(truck->leftWheel, kTruckZ, simulation::kLeftWheel);
    addChild(truck->rightWheel, kTruckZ, simulation::kRightWheel);
    setCameraTarget(truck);
}

void mainSceneLayer::update(float dt)
{
    // Game time goes by in fixed steps: a slow frame takes several, a fast one may take none.
    // None are taken while the screen fades: the clock starts when the run can be seen.
    if (!engine::Director::shared().isInTransition() && !wholeLevelShown_)
        accumulator_ += dt * tape_.speed();
    // At normal speed a frame of 0.04 s takes two steps of 1/60 s and carries about 0.007 s over
    // to the next frame.
    int steps = 0;
    while (accumulator_ >= simulation::Simulation::kStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= simulation::Simulation::kStep;
        stepOnce();
        ++steps;
    }
    // A frame of 0.1 s is worth six steps: four are taken and the other two dropped here. Less
    // than one step is kept.
    if (accumulator_ >= simulation::Simulation::kStep)
        accumulator_ = 0.0f;
    // A tilt reading is cleared only once a step could use it; after a frame without steps it
    // waits for the next one.
    if (steps > 0)
        tiltPitch_ = 0;
    placeSpritesFromBodies();
    engineSound_.follow(*simulation_);
    tape_.frame();
    followTruck();
    resetHillVertices3();
    backdrop_.hideBelow(groundHidesBelow());
    // The HUD gets the share of the way covered: x 1200 in a level 4800 wide is 0.25.
    if (hud && truck)
        hud->setWay(truck->position().x / levelWidth());
    // Still for as long as Box2D waits before it lets a body sleep.
    restingFor_ = simulation_->over() && simulation_->atRest() ? restingFor_ + dt : 0.0f;
    if (hud && restingFor_ >= b2_timeToSleep)
        hud->runCameToRest();
}

void mainSceneLayer::stepOnce()
{
    // The player's controls pass through the tape before each step, and the tape sees the
    // simulation again right after it, so the two advance together.
    simulation_->step(tape_.controls(nextControls()));
    tape_.afterStep(*simulation_);
}

void mainSceneLayer::placeSpritesFromBodies()
{
    auto place = [](Box2DSprite* sprite) {
        // A resting body has not moved since its sprite was last placed.
        const b2Body* body = sprite ? sprite->body : nullptr;
        if (!body || !body->IsAwake())
            return;
        const b2Vec2 p = body->GetPosition();
        sprite->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
        // Pickups spin by their own action, so the body's angle is not copied onto them.
        if (!simulation::isPickup(sprite->tag()))
            sprite->setRotation(body->GetAngle() * kRadiansToSpriteDegrees);
    };
    // The wheels are children of the layer, not of the truck, so each is placed from its own body
    // in level points.
    if (truck) {
        place(truck);
        place(truck->leftWheel);
        place(truck->rightWheel);
    }
    for (Box2DSprite* sprite : objectSprites_)
        place(sprite);
}

void mainSceneLayer::followTruck()
{
    if (!cameraTarget)
        return;
    const engine::Size win = engine::Director::shared().winSize();
    // The scale passed in is the one still in force, so the pose has to be worked out before
    // setScale replaces it.
    const driving::CameraPose pose = wholeLevelShown_
                                         ? driving::wholeLevel(simulation_->terrain(), win)
                                         : driving::followTruck(cameraTarget->position(), win, levelWidth(), scale());
    if (backdropLayer)
        backdropLayer->setPosition(pose.backdropPosition);
    setScale(pose.scale);
    setPosition(pose.layerPosition);
    // Kept for resetHillVertices3, which builds the mesh for the view the camera has just taken.
    viewLeftX = pose.viewLeftX;
    viewBottomY_ = pose.viewBottomY;
    // Turns the truck's level point into a screen point: x 1000 at scale 0.5 with the layer at
    // -300 shows at 200.
    if (hud && truck)
        hud->markTruck(wholeLevelShown_, pose.layerPosition + truck->position() * pose.scale);
}

void mainSceneLayer::clockIt()
{
    if (hud)
        hud->setInfo(damage(), simulation_->setup().protection, timeLeft(), score());
}

void mainSceneLayer::setKeypad() { setKeypadEnabled(true); }

// In a watched run the back key leaves it; otherwise it opens the pause overlay, or closes it if
// the game is paused.
void mainSceneLayer::keyBackClicked()
{
    if (tape_.watching()) {
        WatchBar::leave(this);
        return;
    }
    if (!hud)
        return;
    if (services_.game->paused)
        hud->removePause();
    else
        hud->actionPause();
}

void mainSceneLayer::resetHillVertices3()
{
    world::TerrainView view;
    view.viewLeftX = viewLeftX;
    view.viewBottomY = viewBottomY_;
    view.scale = scale();
    view.winSize = engine::Director::shared().winSize();
    view.contentScale = engine::Director::shared().contentScaleFactor();
    view.borderTextureWidth = borderSprite ? textureWidth(borderSprite) : 0;
    view.fillTextureWidth = fillSprite ? textureWidth(fillSprite) : 0;
    const world::HillTerrain& hills = terrain();
    hillMesh.resetHillVertices3(hills.hillKeyPoints, hills.hillKeyPointCount, view);
}

// Below the lowest point of the surface across the screen the backdrop is never seen, as
// long as the fill spans the screen's width and reaches past its bottom.
float mainSceneLayer::groundHidesBelow() const
{
    const world::HillTerrain& hills = terrain();
    const int from = hillMesh.fromKeyPointIndex, to = hillMesh.toKeyPointIndex;
    // Each stretch between key points takes two triangles, so key points 4 to 7 need 18 vertices.
    // With any other count the fill may have gaps, and nothing is taken as hidden.
    const bool wholeFill = hillMesh.fillVertexCount == 6 * (to - from);
    if (!borderSprite || !fillSprite || !fillSprite->texture() || to <= from || to >= hills.hillKeyPointCount ||
        !wholeFill)
        return 0.0f;
    const engine::AffineTransform m = nodeToWorldTransform();
    // The camera only zooms and moves: worked out in level points, the screen's edges there.
    if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d <= 0.0f)
        return 0.0f;
    const float winW = engine::Director::shared().winSize().width;
    // Undoes the transform for the screen's two sides: with scale 0.5, offset -300 and a width of
    // 480, they lie at 600 and 1560.
    const float left = -m.tx / m.a, right = (winW - m.tx) / m.a;
    const engine::Vec2* points = hills.hillKeyPoints;
    // The key points have to reach both sides of the screen and the fill its bottom edge, or the
    // backdrop could show past them.
    if (points[from].x > left || points[to].x < right || m.d * hillMesh.fillBottomY + m.ty > 0.0f)
        return 0.0f;
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = from; i < to && points[i].x <= right; ++i) {
        const engine::Vec2 a = points[i], b = points[i + 1];
        if (b.x < left)
            continue;
        // Height on the straight line between two key points: from (0, 100) to (100, 50), x 40
        // gives 80. A vertical stretch would divide by zero, so its lower end is used.
        auto at = [&](float x) { return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::min(a.y, b.y); };
        // A straight stretch is lowest at one of its ends, so two heights are enough, each moved
        // to the screen's side where the stretch runs past it.
        lowest = std::min({lowest, a.x < left ? at(left) : a.y, b.x > right ? at(right) : b.y});
    }
    // Back to screen height, never below 0: a lowest point of 120 at scale 0.5 and offset -20
    // gives 40. If no stretch was on screen, lowest is still infinite and the answer is 0.
    return std::isfinite(lowest) ? std::max(m.d * lowest + m.ty, 0.0f) : 0.0f;
}

void mainSceneLayer::draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity)
{
    (void)opacity;
    if (borderSprite && fillSprite && terrain().hillKeyPointCount > 0) {
        const engine::AffineTransform t =
            world::pixelsToPoints(worldTransform, engine::Director::shared().contentScaleFactor());
        // The fill image has no clear pixel: blending it would only cost fill.
        renderer.drawMesh(t, fillSprite->texture(), hillMesh.fillVertices, hillMesh.fillTexCoords,
                          hillMesh.fillVertexCount, kOpaqueWhite, engine::BlendMode::Opaque);
        // The border is blended, so it has to follow the opaque fill, which would otherwise paint
        // over it.
        renderer.drawMesh(t, borderSprite->texture(), hillMesh.borderVertices, hillMesh.borderTexCoords,
                          hillMesh.borderVertexCount, kOpaqueWhite, world::kMeshBlend);
    }
    // Coming back from the background during a run opens the pause overlay; the flag is
    // spent either way.
    GameManager* game = services_.game;
    if (game->backFromBackground && !levelOver() && hud)
        hud->actionPause();
    game->backFromBackground = false;
}

void mainSceneLayer::createBackground()
{
    backdrop_ = world::createBackdrop(engine::Director::shared().winSize().height);
    foregroundSprite0 = backdrop_.foregroundSprite0;
    foregroundSprite1 = backdrop_.foregroundSprite1;
    // The container hangs on the backdrop layer, so it moves with the backdrop position that
    // followTruck sets and not with the level's zoom.
    if (backdropLayer)
        backdropLayer->addChild(backdrop_.container, 0);
}

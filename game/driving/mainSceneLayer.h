#pragma once

#include "driving/EngineSound.h"
#include "driving/RunTape.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "menus/Screen.h"
#include "overlays/RunView.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationListener.h"
#include "simulation/TiltQuantiser.h"
#include "world/Backdrop.h"
#include "world/HillMesh.h"
#include "world/WayPoints.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
class Box2DSprite;
class ContactListener;
class Truck;
class mainSceneGround;
class mainSceneHud;
class particleFlower;

namespace engine {
class Action;
class Scene;
} // namespace engine

// The driving scene's level layer: the view and the controls of one simulation::Simulation.
// It draws what the simulation holds (hills, modules, dressing, truck, loose objects), turns
// touches, tilt and the HUD's buttons into each step's controls, steps the simulation at a
// fixed 1/60 s of game time, moves the camera and hands the run's events to the HUD.
class mainSceneLayer : public engine::Layer, public RunView, private simulation::SimulationListener {
public:
    // The driving scene of GameManager::currentLevel: backdrop (z 2), level layer (z 5),
    // HUD (z 6).
    static engine::Scene* scene2();
    // A stored run played back in a driving scene of its own: nothing it does reaches the
    // profile or the records.
    static engine::Scene* watchScene(const replay::Replay& run);
    // Leaves the screen of from (its back key off first) for the watched run.
    static void watch(engine::Layer* from, const replay::Replay& run);
    // The level layer's tag in the scene, so the built-in driver, hosts and tests find it.
    static constexpr int kLevelLayerTag = 5;
    // A slow frame takes at most this many steps; the rest of its time is dropped, so the
    // game slows down rather than falling further behind.
    static constexpr int kMaxStepsPerFrame = 4;

    static mainSceneLayer* create(const ScreenServices& services = screen::services());
    ~mainSceneLayer() override;

    // Builds the run of setup with the backdrop layer it draws the far scenery on.
    bool initWithGround(mainSceneGround* backdrop, const simulation::RunSetup& setup);
    bool initWithGround(mainSceneGround* backdrop);
    void createTruck();
    void followTruck();
    // The HUD's figures, refreshed each second of the run's clock.
    void clockIt();
    void setKeypad();
    const engine::Vec2* getWayPoints() const { return wayPoints; }

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity) override;
    void keyBackClicked() override;

    // What the HUD and its overlays see of the run.
    engine::Layer* runLayer() override;
    mainSceneHud* runHud() const override { return hud; }
    const engine::Vec2* routePoints() const override { return wayPoints; }
    int routePointCount() const override { return wayPointCount; }
    SceneFactory newRunScene() const override;
    void runPaused(bool paused) override { engineSound_.setPaused(paused); }
    const EngineSound& engineSound() const { return engineSound_; }

    // The run and its figures.
    simulation::Simulation& simulation() { return *simulation_; }
    const simulation::Simulation& simulation() const { return *simulation_; }
    std::int32_t timeLeft() const { return simulation_->timeLeft(); }
    std::int32_t score() const { return simulation_->score(); }
    std::int32_t damage() const { return simulation_->damage(); }
    float motorSpeed() const { return simulation_->motorSpeed(); }
    bool levelOver() const { return simulation_->over(); }
    float levelWidth() const { return simulation_->levelWidth(); }
    const world::HillTerrain& terrain() const { return simulation_->terrain(); }

    // Loose objects added to the running level (tests and tools): the simulation makes the
    // body, the layer the sprite, which is returned.
    Box2DSprite* addReward(engine::Vec2 point, int kind);
    Box2DSprite* addStone(engine::Vec2 point, int kind);
    Box2DSprite* addDrum(engine::Vec2 point, int kind);
    Box2DSprite* addStaticWood(engine::Vec2 point);
    // The sprite of the simulation's loose object, null once a pickup is taken.
    Box2DSprite* objectSprite(int index) const;

    // Terrain mesh for the visible part of the hills.
    void resetHillVertices3();
    // The screen height below which the hills' opaque fill hides the whole width, or 0.
    float groundHidesBelow() const;
    void generateWayPoints();
    void createBackground();
    // The hill's snow is not drawn where a module covers it.
    void coverHillsUnderModules();

    // The ends of a run as the player sees them.
    void checkScores();
    void passLevel();
    void truckBeep();
    // Makes ahead what a pickup and the end of a run show, so their frames allocate nothing.
    void prepareEvents();
    // The whole-second clock the sound limits read; GameManager::getTickCount unless a test
    // sets its own.
    void setTickSource(std::int32_t (*source)()) { tickSource = source; }

    // Driving controls: touches and tilt (tilt steering) or the HUD's buttons (touch
    // steering) become the controls of the next step.
    simulation::StepControls checkControlButtons();
    // The controls the next step applies (a pedal touched down is taken with them).
    simulation::StepControls nextControls();
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void didAccelerate(const engine::Acceleration& acceleration) override;

    // Its recording, its ghost, or the stored run it plays.
    const ScreenServices& services() const { return services_; }
    RunTape& tape() { return tape_; }
    const RunTape& tape() const { return tape_; }

    // The node the camera keeps in view: the truck unless a test puts another there.
    void setCameraTarget(engine::Node* target) { cameraTarget = target; }
    // While on, the camera shows the whole level and the run waits: the player looks ahead
    // without paying for it in time or in crashes.
    void setWholeLevelShown(bool shown) { wholeLevelShown_ = shown; }
    bool wholeLevelShown() const { return wholeLevelShown_; }

    b2World* world = nullptr;
    Truck* truck = nullptr;
    b2Body* groundBody = nullptr;
    b2Body* wallBody = nullptr;
    b2Body* hillBody = nullptr;
    b2Body* moduleBody = nullptr;
    ContactListener* contactListener = nullptr;
    mainSceneHud* hud = nullptr;
    mainSceneGround* backdropLayer = nullptr;
    bool brakeHeld = false;
    bool accelHeld = false;
    float viewLeftX = 0.0f;

    world::HillMesh hillMesh;
    engine::Sprite* borderSprite = nullptr;
    engine::Sprite* fillSprite = nullptr;

    engine::Vec2 wayPoints[world::kMaxWayPoints];
    int wayPointCount = 0;
    particleFlower* starBurst = nullptr;
    // The failed run's wait before the result; made by prepareEvents, released by the destructor.
    engine::Action* resultDelay = nullptr;
    std::int32_t lastDropSound = 0;
    engine::Sprite* foregroundSprite0 = nullptr;
    engine::Sprite* foregroundSprite1 = nullptr;
    std::int32_t lastHitSoundLeft = 0;
    std::int32_t lastHitSoundRight = 0;

protected:
    explicit mainSceneLayer(const ScreenServices& services);

private:
    static engine::Scene* drivingScene(const replay::Replay* watched, const ScreenServices& services);
    // The hill walk's trees and signs never move or change: those of one z share a holder
    // that keeps their quads and sends them again each frame (through the model-view as the
    // camera moves) instead of visiting each one. Module dressing, which lies among module
    // obstacles of the same z, stays on the layer so that its drawing order is kept.
    struct SceneryHolder {
        int z;
        engine::Node* node;
    };
    engine::Node* sceneryHolder(int z);
    void makePictures();
    void addDecorationSprite(const simulation::Decoration& decoration);
    Box2DSprite* addObjectSprite(int index);
    Box2DSprite* lastObjectSprite();
    void addModulePolygon(const simulation::ModuleOutline& module);
    void placeSpritesFromBodies();
    void stepOnce();
    std::int32_t tickNow() const;

    // The simulation's events.
    void onPickup(const simulation::PickupEvent& event) override;
    void onHit(simulation::HitKind kind) override;
    void onKick() override;
    void onSpray() override;
    void onBrake() override;
    void onSecond() override;
    void onBreakUp() override;
    void onFinishLine() override;
    void onPass() override;
    void onWreck() override;
    void onTimeOut() override;

    std::unique_ptr<simulation::Simulation> simulation_;
    std::vector<SceneryHolder> sceneryHolders;
    // Per loose object of the simulation; null once taken.
    std::vector<Box2DSprite*> objectSprites_;
    engine::Node* cameraTarget = nullptr;
    bool wholeLevelShown_ = false;
    float viewBottomY_ = 0.0f;
    std::int32_t (*tickSource)() = nullptr;
    float accumulator_ = 0.0f;
    // How long the ended run has stood still.
    float restingFor_ = 0.0f;
    world::Backdrop backdrop_;
    ScreenServices services_;
    RunTape tape_;
    EngineSound engineSound_;
    // Input between steps: a pedal touched down, and the latest tilt reading's pitch.
    bool pressedSinceStep_ = false;
    std::int16_t tiltPitch_ = 0;
    simulation::TiltQuantiser tilt_;
};

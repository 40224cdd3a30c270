#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "world/FairPlacement.h"
#include "world/HillMesh.h"
#include "world/HillTerrain.h"
#include "world/ObstaclePlan.h"
#include "world/RoadsideBuilder.h"
#include "world/WayPoints.h"

#include <cstdint>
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
}
namespace world {
class RandomSource;
}

// The driving scene's level layer: owns the physics world and everything in it, lays the
// level's hills, dressing, bounds and modules in a fixed order, and runs the frame loop, the
// camera and the clock. The 60 level classes derive from it and supply createLevel and
// createModules.
class mainSceneLayer : public engine::Layer, public world::RoadsideBuilder {
public:
    // The driving scene of GameManager::currentLevel: backdrop (z 2), level layer (z 5),
    // HUD (z 6).
    static engine::Scene* scene2();
    // The level layer's tag in the scene, so the built-in driver, hosts and tests find it.
    static constexpr int kLevelLayerTag = 5;
    ~mainSceneLayer() override;

    bool initWithGround(mainSceneGround* backdrop);
    void initWorld();
    void createTruck();
    // Where the truck is put down: a quarter screen in, 80 points above the first hill point.
    engine::Vec2 truckStartPosition() const;
    void followTruck();
    void clockIt(float dt);
    void setKeypad();
    const engine::Vec2* getWayPoints() const { return wayPoints; }
    void resetBox2DBodyWhole();

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity) override;
    virtual void createLevel();
    virtual void createModules();
    // The modules createModules will add, laid out ahead so the hill dressing can keep clear
    // of them; none unless a level has some.
    virtual std::vector<world::ModuleLayout> plannedModules() const { return {}; }
    void keyBackClicked() override;

    // Hill terrain.
    void generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size);
    void stretchHillVertice(float sx, float sy);
    void insertSideHillVertice();
    void resetHillVertices3();

    // Roadside dressing and the HUD's route line.
    void insertStaticGroundObjects();
    void generateWayPoints();

    // Modules: solid outlines on top of the hills, sharing moduleBody.
    void createModuleBody();
    void addDynamicModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                          int textureNumber);

    // Backdrop and world bounds.
    void createBackground();
    void createGround();
    void createWall();

    // Obstacles and pickups.
    engine::Sprite* addReward(engine::Vec2 point, int kind) override;
    void addStone(engine::Vec2 point, int kind) override;
    void addDrum(engine::Vec2 point, int kind) override;
    void addStaticWood(engine::Vec2 point) override;
    void addDecoration(const char* file, engine::Vec2 point, engine::Vec2 anchor, int tag, int z) override;
    engine::Size imageSize(const char* file) override;
    void addStoneInBox2d(Box2DSprite* sprite, int kind);
    void addDrumInBox2d(Box2DSprite* sprite, int kind);
    void addStaticWoodInBox2d(Box2DSprite* sprite);
    void addRewardInBox2d(Box2DSprite* sprite);

    // Contacts, damage and the ends of a run.
    // The frame's end tests (destination, clock, wreck); true when one fired and the frame
    // ends there.
    bool runEndTests();
    void handleCollision();
    void setTruckDamage(float impulse);
    void truckBeep();
    void checkScores();
    void passLevel();
    void endWrecked();
    void endTimeOut();
    // Makes ahead what a pickup and the end of a run show, so their frames allocate nothing.
    void prepareEvents();
    // After a pass the truck coasts to rest: halved speed each frame, stopped at the wall.
    void slowDownAfterPass();
    // The whole-second clock the sound limits read; GameManager::getTickCount unless a test
    // sets its own.
    void setTickSource(std::int32_t (*source)()) { tickSource = source; }

    // Driving controls.
    void checkControlButtons();
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void didAccelerate(const engine::Acceleration& acceleration) override;
    // The kick and brake light when the held inputs change.
    void driveResponse();
    // Overrides the chassis' spin: a rad/s before the inertia scaling.
    void rotateTruck(float a);

    // The node the camera keeps in view: the truck unless a test puts another there.
    void setCameraTarget(engine::Node* target) { cameraTarget = target; }
    // Where the dressing draws its numbers; the C library generator unless a test sets one.
    void setRandomSource(world::RandomSource* random) { randomSource = random; }

    b2World* world = nullptr;
    Truck* truck = nullptr;
    b2Body* groundBody = nullptr;
    b2Body* wallBody = nullptr;
    mainSceneHud* hud = nullptr;
    mainSceneGround* backdropLayer = nullptr;
    bool brakeHeld = false;
    bool accelHeld = false;
    float motorSpeed = 0.0f;
    std::int32_t timeLeft = 0;
    bool levelOver = false;
    std::int32_t score = 0;
    ContactListener* contactListener = nullptr;
    float viewLeftX = 0.0f;

    // Key points with levelWidth; the visible meshes with their key point window.
    world::HillTerrain terrain;
    world::HillMesh hillMesh;
    engine::Sprite* borderSprite = nullptr;
    engine::Sprite* fillSprite = nullptr;
    b2Body* hillBody = nullptr;

    engine::Vec2 wayPoints[world::kMaxWayPoints];
    int wayPointCount = 0;
    engine::Vec2 hillScale;
    b2Body* moduleBody = nullptr;
    particleFlower* starBurst = nullptr;
    // The failed run's wait before the result; made by prepareEvents, released by the destructor.
    engine::Action* resultDelay = nullptr;
    std::int32_t lastDropSound = 0;
    std::int32_t damage = 0;
    engine::Sprite* foregroundSprite0 = nullptr;
    engine::Sprite* foregroundSprite1 = nullptr;
    world::ObstaclePlan obstacles;
    world::FairPlacement fairPlacement;
    std::int32_t lastHitSoundLeft = 0;
    std::int32_t lastHitSoundRight = 0;

    float levelWidth() const { return terrain.levelWidth; }

protected:
    mainSceneLayer();

private:
    // The hill walk's trees and signs never move or change: those of one z share a holder
    // that keeps their quads and sends them again each frame (through the model-view as the
    // camera moves) instead of visiting each one. Module dressing, which lies among module
    // obstacles of the same z, stays on the layer so that its drawing order is kept.
    struct SceneryHolder {
        int z;
        engine::Node* node;
    };
    engine::Node* sceneryHolder(int z);
    std::vector<SceneryHolder> sceneryHolders;
    bool dressingHills = false;

    void placeSpritesFromBodies();
    world::DressingContext dressingContext() const;
    world::RandomSource& random() const;

    std::int32_t tickNow() const;
    void applyDamageRule(float impulse);
    void touchGround(const engine::Node* node, float impulse, std::int32_t now);
    void collectPickups(b2Body** picks, int count);

    engine::Node* cameraTarget = nullptr;
    world::RandomSource* randomSource = nullptr;
    std::int32_t (*tickSource)() = nullptr;
};

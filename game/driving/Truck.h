#pragma once

#include "driving/Box2DSprite.h"

#include "engine/base/Geometry.h"

#include <cstdint>

class b2Body;
class b2WheelJoint;
class b2World;
class littleExplosion;

namespace engine {
class Action;
class ParticleSystem;
}

// The player's truck: a sprite on a dynamic chassis body (its `body`), two wheel sprites on
// wheel bodies, and two motorised wheel joints with spring suspension. The owner adds the
// three sprites to its layer. Falling below the bottom of the world or being marked broken
// wrecks it for good: both joints go, a fire burst plays and the truck darkens. Its effects
// and their actions are made with it, so braking, spraying and wrecking make nothing.
class Truck : public Box2DSprite {
public:
    Truck() = default;
    ~Truck() override;

    // False, with nothing built, when the truck image cannot be loaded.
    bool initWithWorld(b2World* world, engine::Vec2 position);
    void createBodyAtLocationType1(engine::Vec2 position);
    void createBodyAtLocation(engine::Vec2 position, int type);
    void createWheels();
    b2Body* createWheelWithSprite(Box2DSprite* sprite, engine::Vec2 offset);
    void createWheelJoint();
    void createLights();

    void setMotorSpeed(float speed);
    float getMotorSpeed() const;
    void brakeWithLight();
    void rearLightTimeOut(engine::Node* sender);
    void accelWithSmoke() {}
    void showDirty();
    void stopTruck();
    void updateStateWithDeltaTime(float dt);
    bool Destroyed() const { return leftJoint == nullptr; }
    float fullMass() const;

    static float getLeftWheelX() { return -1.125f; }
    static float getLeftWheelY() { return -0.625f; }
    static float getRightWheelX() { return 1.125f; }
    static float getRightWheelY() { return -0.625f; }

    b2World* world = nullptr;
    Box2DSprite* leftWheel = nullptr;
    Box2DSprite* rightWheel = nullptr;
    engine::Sprite* rearLight = nullptr;
    b2Body* leftWheelBody = nullptr;
    b2Body* rightWheelBody = nullptr;
    b2WheelJoint* leftJoint = nullptr;
    b2WheelJoint* rightJoint = nullptr;
    float suspensionHz = 0.0f;
    float suspensionDamping = 0.0f;
    littleExplosion* explosion = nullptr;
    engine::ParticleSystem* snowSpray = nullptr;
    std::int32_t model = 0;
    bool broken = false;

private:
    // Enough for the brake to be pressed again and again within one light's time.
    static constexpr int kBrakeLightTimers = 4;

    void prepareEffects();
    engine::Action* makeBrakeLightTimer();
    void wreck();

    engine::Action* brakeLightTimers[kBrakeLightTimers] = {};
    engine::Action* wreckTint = nullptr;
};

#pragma once

#include "pictures/Box2DSprite.h"

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>

class b2Body;
class b2WheelJoint;
class b2World;
class littleExplosion;

namespace engine {
class Action;
class ParticleSystem;
} // namespace engine
namespace simulation {
class TruckBody;
}

// The player's truck as it is drawn: a sprite on the chassis body (its `body`) and two wheel
// sprites on the wheel bodies of a simulation::TruckBody. The owner adds the three sprites to
// its layer. Its effects and their actions are made with it, so braking, spraying and
// wrecking make nothing.
class Truck : public Box2DSprite {
public:
    Truck();
    ~Truck() override;

    // A truck with physics of its own in world (the main menu's): the profile's truck and
    // wheel. False, with nothing built, when the truck image cannot be loaded.
    bool initWithWorld(b2World* world, engine::Vec2 position);
    // The picture of a run's truck; the simulation owns the physics.
    bool initWithBody(simulation::TruckBody& physics, int truckModel, int wheelModel);
    void createWheels(int wheelModel);
    void createLights();

    void setMotorSpeed(float speed);
    float getMotorSpeed() const;
    void brakeWithLight();
    void rearLightTimeOut(engine::Node* sender);
    void accelWithSmoke() {}
    void showDirty();
    void stopTruck();
    // The break-up as seen and heard: fire, the bang and the darkening.
    void showWreck();
    bool Destroyed() const;
    float fullMass() const;

    static float getLeftWheelX() { return -1.125f; }
    static float getLeftWheelY() { return -0.625f; }
    static float getRightWheelX() { return 1.125f; }
    static float getRightWheelY() { return -0.625f; }

    simulation::TruckBody* physics = nullptr;
    b2World* world = nullptr;
    Box2DSprite* leftWheel = nullptr;
    Box2DSprite* rightWheel = nullptr;
    engine::Sprite* rearLight = nullptr;
    b2Body* leftWheelBody = nullptr;
    b2Body* rightWheelBody = nullptr;
    littleExplosion* explosion = nullptr;
    engine::ParticleSystem* snowSpray = nullptr;
    std::int32_t model = 0;

private:
    // Enough for the brake to be pressed again and again within one light's time.
    static constexpr int kBrakeLightTimers = 4;

    bool initPicture(int truckModel);
    void bindBodies();
    void prepareEffects();
    engine::Action* makeBrakeLightTimer();

    std::unique_ptr<simulation::TruckBody> ownPhysics_;
    engine::Action* brakeLightTimers[kBrakeLightTimers] = {};
    engine::Action* wreckTint = nullptr;
};

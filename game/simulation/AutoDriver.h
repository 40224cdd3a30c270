#pragma once

#include "simulation/AutoplayObstacles.h"
#include "simulation/AutoplayPits.h"
#include "simulation/DriverPlan.h"
#include "simulation/StepControls.h"
#include "simulation/TiltQuantiser.h"

#include "engine/base/Geometry.h"

namespace simulation {

class Simulation;

enum class Pedal { None, Accelerate, Brake };

// What the driver asks for: a pedal, and a pitch in full pitches (positive lifts the nose,
// 0 leaves the spin to the physics).
struct DriverChoice {
    Pedal pedal = Pedal::None;
    float pitch = 0.0f;
};

// The built-in driver's mind. It knows only what the screen shows: the hills, the obstacles
// ahead and the truck's own speed and pitch. It keeps the throttle open, takes loose
// obstacles at a walking pace unless a pit ahead needs the speed, braking in time for them,
// and lifts the nose over each so that no drum or log ends up under the chassis. It follows
// its flight to where it comes down and pitches the truck to land parallel to the ground
// there, eases it back to the hill's slope when a bump tips it, and when it makes no headway
// it backs off a little, further each time, and tries again. Where its plan says so (what it
// learnt on a retry of the level) it takes a stretch another way. Once a step; a scene's
// Autoplay hands its choice to the player's inputs, a headless run turns it into the step's
// controls.
class AutoDriver {
public:
    // Null truck or a truck without wheels: nothing to drive (drivable() is false).
    explicit AutoDriver(const Simulation& run, const DriverPlan& plan = {});

    bool drivable() const { return wheelRadius_ > 0.0f; }
    DriverChoice decide();

    // How an approach sets the driver's habits.
    struct Habits;

private:
    // The loose obstacles in the truck's way.
    struct ObstaclesNear {
        // One lies between the wheels or just before the front wheel.
        bool underTruck = false;
        // The speed (m/s) that still leaves room to slow to the obstacles' pace; none is
        // near when it is above top speed.
        float speedLimit = 1e9f;
    };
    ObstaclesNear obstaclesNear(bool onGround, const Habits& habits);
    Pedal choosePedal(const ObstaclesNear& near, const Habits& habits);
    float choosePitch(bool onGround, const ObstaclesNear& near, const Habits& habits) const;
    // Where the truck's flight meets the ground, hill or module (level points).
    engine::Vec2 landingPoint() const;
    bool wheelsOnSomething() const;

    const Simulation& run_;
    DriverPlan plan_;
    PitSurvey pits_;
    ObstacleWindow obstacles_;
    float wheelRadius_ = 0.0f;
    int stuckFrames_ = 0;
    float progressX_ = -1e9f;
    int freeFrames_ = 0;
    int reverseFrames_ = 0;
    float reverseTo_ = 0.0f;
    // Each time the truck is stuck again soon after, it backs off further.
    int tries_ = 0;
    int pitchSteps_ = 0;
    float heldPitch_ = 0.0f;
};

// A driver's choices as the controls a player's inputs give in the run's steering mode:
// the pedal of tilt steering or the HUD's buttons, a pedal going down when it changes, the
// pitch as the tilt reading the game's inputs send (none for level) taken through the
// tilt quantiser (tilt) or as the rotation buttons' sign (touch). So a run on screen is the
// headless run of its setup.
class ChoiceControls {
public:
    explicit ChoiceControls(float tiltBand = TiltQuantiser::kBand) : tilt_(tiltBand) {}
    StepControls controlsFor(const DriverChoice& choice, bool touchSteering);

private:
    Pedal pedal_ = Pedal::None;
    TiltQuantiser tilt_;
};

} // namespace simulation

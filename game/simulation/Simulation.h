#pragma once

#include "levels/particleLevel.h"
#include "simulation/PhysicsConstants.h"
#include "simulation/RunSetup.h"
#include "simulation/SimulationListener.h"
#include "simulation/StepControls.h"
#include "world/FairPlacement.h"
#include "world/HillTerrain.h"
#include "world/ObstaclePlan.h"
#include "world/RoadsideBuilder.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
class ContactListener;

namespace world {
class RandomSource;
}

namespace simulation {

class DressingRandom;
class TruckBody;

// A loose object of the road: a stone, drum or log that rolls, or a pickup (a sensor).
struct LooseObject {
    int type = 0; // ObjectType
    char image[32] = {};
    engine::Vec2 position;  // points, where it was put
    float rotation = 0.0f;  // degrees, a pickup's drawn starting angle
    b2Body* body = nullptr; // null once a pickup is taken
};

// A picture without a body: trees, signs, start and finish marks.
struct Decoration {
    char image[32] = {};
    engine::Vec2 position;
    engine::Vec2 anchor;
    int tag = 0;
    int z = 0;
    bool onHills = false; // laid by the hill walk (not by a module)
};

// A module's outline (points, before the content scale) and its texture number.
struct ModuleOutline {
    std::vector<engine::Vec2> polygon;
    int texture = 1;
};

// What was built, in the order it was built, so that a view makes its pictures in the same
// order (equal z draws in insertion order).
struct BuildStep {
    enum Kind : std::uint8_t { Decoration, Object, Truck, Module };
    Kind kind;
    int index; // into decorations(), objects() or modules(); 0 for the truck
};

// One driving run without any scene: the physics world with hills, modules, walls, truck and
// loose objects, the clock, score, damage, outcome and the contact rules. step() advances it
// by one fixed 1/60 s with that step's controls and reports to the listener.
class Simulation : public world::RoadsideBuilder, private LevelBuilder {
public:
    static constexpr int kStepsPerSecond = kPhysics.stepsPerSecond;
    static constexpr float kStep = 1.0f / kStepsPerSecond;

    // Builds the whole level. The listener (not owned) may be null or set later.
    explicit Simulation(const RunSetup& setup, SimulationListener* listener = nullptr);
    ~Simulation() override;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void setListener(SimulationListener* listener) { listener_ = listener; }
    void step(const StepControls& controls);

    const RunSetup& setup() const { return setup_; }
    Outcome outcome() const { return outcome_; }
    bool over() const { return outcome_ != Outcome::Running; }
    // No body moves faster than Box2D lets a sleeping one: a truck coasting out stays
    // awake, its speed halved again and again, though nothing on the screen moves.
    bool atRest() const;
    // Steps taken since the start, the whole seconds left on the clock (0 at a time out).
    std::int32_t steps() const { return steps_; }
    std::int32_t timeLeft() const { return timeLeft_; }
    // A pass adds the time and protection bonus; a wreck scores 0.
    std::int32_t score() const { return score_; }
    std::int32_t coins() const { return coins_; }
    std::int32_t damage() const { return damage_; }
    float motorSpeed() const { return motorSpeed_; }
    bool brakeHeld() const { return brakeHeld_; }
    bool accelHeld() const { return accelHeld_; }

    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    // Null only when the truck's image could not be read.
    TruckBody* truck() { return truck_.get(); }
    const TruckBody* truck() const { return truck_.get(); }
    engine::Size truckSize() const { return truckSize_; }
    const world::HillTerrain& terrain() const { return terrain_; }
    // Where the dressing kept clear of (run-ups, landings, module insides).
    const world::FairPlacement& fairPlacement() const { return fairPlacement_; }
    float levelWidth() const { return terrain_.levelWidth; }
    b2Body* groundBody() const { return groundBody_; }
    b2Body* hillBody() const { return hillBody_; }
    b2Body* moduleBody() const { return moduleBody_; }
    b2Body* wallBody() const { return wallBody_; }

    // What the last step's contacts were; the rules read it at the start of the next step.
    ContactListener& contacts() { return *contacts_; }

    const std::vector<LooseObject>& objects() const { return objects_; }
    const std::vector<Decoration>& decorations() const { return decorations_; }
    const std::vector<ModuleOutline>& modules() const { return modules_; }
    const std::vector<BuildStep>& buildOrder() const { return buildOrder_; }

    // The object type of a body (ObjectType), or kNoObjectType for ground, hills, walls and
    // modules.
    static constexpr int kNoObjectType = -1;
    static int objectTypeOf(const b2Body* body);
    // The index into objects() of a loose object's body, or -1.
    static int objectIndexOf(const b2Body* body);
    // Whether body touches anything of the object type, itself included.
    static bool touches(const b2Body* body, int type);

    // The hill scale every level is stretched by.
    static constexpr engine::Vec2 kHillScale{kPhysics.hillScale.x, kPhysics.hillScale.y};

    // The roadside rules' builder: obstacles and pickups get bodies, decorations are noted.
    // Tests and tools may add more to a built level; each adds one entry to objects() or
    // decorations() (and buildOrder()).
    void addReward(engine::Vec2 point, int kind) override;
    void addStone(engine::Vec2 point, int kind) override;
    void addDrum(engine::Vec2 point, int kind) override;
    void addStaticWood(engine::Vec2 point) override;
    void addDecoration(const char* file, engine::Vec2 point, engine::Vec2 anchor, int tag, int z) override;
    engine::Size imageSize(const char* file) override;

    // The contact rules on what the last step recorded, and the damage rule; step() applies
    // them, tests apply them to contacts they record.
    void handleCollision();
    void setTruckDamage(float impulse);
    // The controls' part of a step (spin, pedals, the kick of a pedal going down) without the
    // physics; step() applies it while the run is on.
    void applyControls(const StepControls& controls);

private:
    void build();
    void generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size) override;
    void addDynamicModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                          int textureNumber) override;
    LooseObject& addObject(int type, const char* image, engine::Vec2 position);
    world::DressingContext dressingContext() const;

    bool runEndTests();
    void driveResponse();
    void rotateTruck(float radiansPerSecond);
    void touchGround(int type, float impulse);
    void collectPickups(b2Body** picks, int count);
    void slowDownAfterPass();
    void clockIt();
    void end(Outcome outcome);

    RunSetup setup_;
    SimulationListener* listener_ = nullptr;
    std::unique_ptr<DressingRandom> random_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> contacts_;
    std::unique_ptr<TruckBody> truck_;
    engine::Size truckSize_;
    world::HillTerrain terrain_;
    world::ObstaclePlan obstaclePlan_;
    world::FairPlacement fairPlacement_;
    b2Body* groundBody_ = nullptr;
    b2Body* hillBody_ = nullptr;
    b2Body* moduleBody_ = nullptr;
    b2Body* wallBody_ = nullptr;
    std::vector<LooseObject> objects_;
    std::vector<Decoration> decorations_;
    std::vector<ModuleOutline> modules_;
    std::vector<BuildStep> buildOrder_;
    bool dressingHills_ = false;

    Outcome outcome_ = Outcome::Running;
    std::int32_t steps_ = 0;
    std::int32_t timeLeft_ = 0;
    std::int32_t score_ = 0;
    std::int32_t coins_ = 0;
    std::int32_t damage_ = 0;
    float motorSpeed_ = 0.0f;
    bool brakeHeld_ = false;
    bool accelHeld_ = false;
};

} // namespace simulation

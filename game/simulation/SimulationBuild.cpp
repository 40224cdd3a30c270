/*
 * Constructs everything a run needs while the Simulation is being constructed. build() passes the
 * simulation itself to the level and to the ground dressing, which place things by calling back
 * into the add methods with positions in points. Those record an entry, note it in buildOrder_
 * and, for solid things and pickups, create a Box2D body in metres. Each object's body carries its
 * type and index as user data, which the static queries at the end unpack during contacts. The
 * shared random_ ties the dressing to the seed, so the order of calls matters as much as their
 * arguments.
 */
#include "simulation/Simulation.h"

#include "engine/base/Log.h"
#include "levels/LevelData.h"
#include "simulation/BodyImages.h"
#include "simulation/ContactListener.h"
#include "simulation/DressingRandom.h"
#include "simulation/ObjectTypes.h"
#include "simulation/PhysicsConstants.h"
#include "simulation/TruckBody.h"
#include "world/ModuleLayout.h"
#include "world/RoadsideDressing.h"
#include "world/StaticBodies.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <cstring>

// Lays a level in a fixed order (ground, hills, dressing, walls, truck, modules, the hill's
// body last): body creation order is part of what makes a run repeat.
namespace simulation {

namespace {

b2Vec2 vec(PhysicsPoint p) { return {p.x, p.y}; }

// Body user data: the object type in the low byte, the index into objects() + 1 above it;
// 0 for bodies that are no object (ground, hills, walls, modules).
std::uintptr_t userData(int type, int objectIndex)
{
    // Type 3 at index 0 packs to 3 | (1 << 8) = 259. The + 1 lets index 0 be told from a body
    // without an index, and the type has to fit in eight bits.
    return static_cast<std::uintptr_t>(type) | (static_cast<std::uintptr_t>(objectIndex + 1) << 8);
}

// CreateFixture clones the shape, so callers may pass one that lives on their stack.
void addFixture(b2Body* body, const b2Shape& shape, const Material& material, bool sensor = false)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.density = material.density;
    def.friction = material.friction;
    def.restitution = material.restitution;
    def.isSensor = sensor;
    // Category 1 with a full mask meets every category that accepts it; group 0 leaves the
    // decision to these bits.
    def.filter.categoryBits = 1;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    body->CreateFixture(&def);
}

b2CircleShape circleOfWidth(float widthPoints)
{
    b2CircleShape circle;
    circle.m_radius = widthPoints * 0.5f / kPointsPerMetre;
    return circle;
}

// Names longer than 31 characters are cut, and the result is terminated either way.
void copyName(char (&out)[32], const char* name) { std::snprintf(out, sizeof out, "%s", name); }

} // namespace

Simulation::Simulation(const RunSetup& setup, SimulationListener* listener)
    : setup_(setup), listener_(listener), random_(std::make_unique<DressingRandom>(setup.dressingSeed))
{
    build();
}

Simulation::~Simulation()
{
    // The truck's joints and every body go with the world.
    truck_.reset();
    // TruckBody keeps a reference to the world and bare pointers into it, so the world goes
    // second.
    world_.reset();
}

void Simulation::build()
{
    world_ = std::make_unique<b2World>(vec(kPhysics.gravity));
    world_->SetAllowSleeping(kPhysics.allowSleeping != 0);
    world_->SetContinuousPhysics(kPhysics.continuousPhysics != 0);
    contacts_ = std::make_unique<ContactListener>();
    // The world stores only this bare pointer; contacts_ has to stay alive for as long as the
    // world is stepped.
    world_->SetContactListener(contacts_.get());

    terrain_.hillKeyPointCount = 1;
    groundBody_ = world::createStaticBody(*world_);
    const particleLevel level(setup_.level);
    engine::logDebug("mainscenelayer createlevel");
    level.createLevel(*this);
    // Stretching and the side points come before the survey, the dressing, the truck's start and
    // the hill body, since all of them read the same finished array.
    terrain_.stretchHillVertice(kHillScale.x, kHillScale.y);
    terrain_.insertSideHillVertice();
    // Surveyed ahead of the dressing because dressingContext() hands fairPlacement_ to it. The
    // planned modules use the same scale that addDynamicModule lays them out with.
    fairPlacement_.survey(terrain_.hillKeyPoints, terrain_.hillKeyPointCount, level.plannedModules(kHillScale));
    // Set only around this call, so addDecoration can tell hill decorations from those that
    // dressModule adds later.
    dressingHills_ = true;
    const int scount = world::insertStaticGroundObjects(terrain_.hillKeyPoints, terrain_.hillKeyPointCount,
                                                        dressingContext(), obstaclePlan_, *random_, *this);
    dressingHills_ = false;
    engine::logDebug("scount:%d", scount);
    wallBody_ = world::createWall(*world_, levelWidth(), kPhysics.designHeight, kPhysics.wallFriction);

    char truckImage[32];
    truckModelImage(truckImage, "truck", setup_.truck);
    char wheelImage[32];
    truckModelImage(wheelImage, "wheel", setup_.wheel);
    truckSize_ = imageSize(truckImage);
    // Without a positive image width there is no truck: truck_ stays null and buildOrder_ gets no
    // truck step.
    if (truckSize_.width > 0.0f) {
        // The wheel image's width is the wheel's size: the pricier trucks roll on bigger wheels.
        const float wheelRadius = imageSize(wheelImage).width * 0.5f / kPointsPerMetre;
        // Bare type codes without an index above them, so objectIndexOf answers -1 for truck parts
        // while objectTypeOf still names them.
        int parts[3] = {kChassis, kLeftWheel, kRightWheel};
        const engine::Vec2 start{setup_.designWidth * kPhysics.truckStartShare,
                                 terrain_.hillKeyPoints[1].y + kPhysics.truckStartLift};
        truck_ = std::make_unique<TruckBody>(*world_, start, wheelRadius, parts);
        buildOrder_.push_back({BuildStep::Truck, 0});
    }

    // Has to exist before createModules, as addDynamicModule attaches its edges to it.
    moduleBody_ = world::createStaticBody(*world_);
    level.createModules(*this);
    hillBody_ = world::resetBox2DBodyWhole(*world_, nullptr, terrain_.hillKeyPoints, terrain_.hillKeyPointCount,
                                           kPhysics.groundFriction);
    timeLeft_ = levels::levelRecord(setup_.level).timeLimit;
}

// Built afresh for each dressing call. It points at fairPlacement_, so it must not outlive the
// simulation.
world::DressingContext Simulation::dressingContext() const
{
    return {setup_.level, setup_.designWidth, levelWidth(), &fairPlacement_,
            levels::levelRecord(setup_.level).obstacleLimit};
}

// Only fills the terrain's points; the hill's body is made from them at the end of build().
void Simulation::generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size)
{
    terrain_.generateHillsFromVerts(vertices, count, size, setup_.designWidth);
}

// All modules share moduleBody_ as their edges' owner. Whatever dressModule adds through this
// simulation enters buildOrder_ before the module's own entry does.
void Simulation::addDynamicModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                                  int textureNumber)
{
    const world::ModuleLayout layout = world::layoutModule(vertices, count, size, position, kHillScale, 1.0f);
    world::addModuleEdges(*moduleBody_, layout, kPhysics.groundFriction);
    world::dressModule(layout, dressingContext(), *random_, *this);
    modules_.push_back({layout.polygon, textureNumber});
    buildOrder_.push_back({BuildStep::Module, static_cast<int>(modules_.size()) - 1});
}

// Appends the entry without a body; the caller creates one and stores it through the returned
// reference before anything else is added.
LooseObject& Simulation::addObject(int type, const char* image, engine::Vec2 position)
{
    LooseObject& object = objects_.emplace_back();
    object.type = type;
    copyName(object.image, image);
    object.position = position;
    buildOrder_.push_back({BuildStep::Object, static_cast<int>(objects_.size()) - 1});
    return object;
}

namespace {

// The index must be the object's place in objects_, since contacts find their way back to the
// entry through it.
b2Body* objectBody(b2World& world, const LooseObject& object, int index, b2BodyType type)
{
    b2BodyDef def;
    def.type = type;
    def.position.Set(object.position.x / kPointsPerMetre, object.position.y / kPointsPerMetre);
    def.userData.pointer = userData(object.type, index);
    return world.CreateBody(&def);
}

} // namespace

void Simulation::addStone(engine::Vec2 point, int kind)
{
    char image[32];
    stoneImage(image, kind);
    // Stood on point: its lower edge rests there.
    const engine::Size size = imageSize(image);
    LooseObject& object = addObject(kStone, image, {point.x, point.y + size.height * 0.5f});
    // The mask keeps the index within 0 to 7: kind 1 takes outline 0, kind 8 takes 7 and kind 9
    // wraps to 0 again.
    const BodyOutline& outline = kPhysics.stoneOutlines[(kind - 1) & 7];
    // Room for six corners, so an outline's count must not exceed that.
    b2Vec2 vertices[6];
    for (int i = 0; i < outline.count; ++i)
        vertices[i] = vec(outline.vertices[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, outline.count);
    // Replaces Box2D's default polygon skin, and has to be set before the fixture clones the
    // shape.
    polygon.m_radius = kPhysics.stoneSkin;
    object.body = objectBody(*world_, object, static_cast<int>(objects_.size()) - 1, b2_dynamicBody);
    addFixture(object.body, polygon, kPhysics.stone);
}

void Simulation::addDrum(engine::Vec2 point, int kind)
{
    char image[32];
    drumImage(image, kind);
    const engine::Size size = imageSize(image);
    LooseObject& object = addObject(kDrum, image, {point.x, point.y + size.height * 0.5f});
    object.body = objectBody(*world_, object, static_cast<int>(objects_.size()) - 1, b2_dynamicBody);
    // Kinds below firstStandingDrum lie on their side and get a circle as wide as the image, so
    // they roll; the others get a box and stand.
    if (kind < kPhysics.firstStandingDrum) {
        addFixture(object.body, circleOfWidth(size.width), kPhysics.drum);
        return;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents, hence the halves.
    box.SetAsBox(size.width * 0.5f / kPointsPerMetre, size.height * 0.5f / kPointsPerMetre);
    addFixture(object.body, box, kPhysics.drum);
}

void Simulation::addStaticWood(engine::Vec2 point)
{
    const engine::Size size = imageSize(kLogImage);
    LooseObject& object = addObject(kLog, kLogImage, {point.x, point.y + size.height * 0.5f});
    // A log rolls like a drum, whatever the name says.
    object.body = objectBody(*world_, object, static_cast<int>(objects_.size()) - 1, b2_dynamicBody);
    addFixture(object.body, circleOfWidth(size.width), kPhysics.log);
}

// Kind 2 is the large pickup and any other kind the small one. Its centre sits on the point
// itself, without the half-height lift that stones and drums get.
void Simulation::addReward(engine::Vec2 point, int kind)
{
    const bool large = kind == 2;
    const char* image = large ? kLargePickupImage : kSmallPickupImage;
    LooseObject& object = addObject(large ? kLargePickup : kSmallPickup, image, point);
    object.body = objectBody(*world_, object, static_cast<int>(objects_.size()) - 1, b2_staticBody);
    // As a sensor it reports the overlap but pushes nothing, so the truck drives through it.
    addFixture(object.body, circleOfWidth(imageSize(image).width), kPhysics.pickup, true);
    // Each draw advances the sequence shared with the dressing, so adding, dropping or moving one
    // changes what is placed afterwards.
    object.rotation = static_cast<float>(random_->next() % 360);
}

// Decorations get no body and play no part in the physics.
void Simulation::addDecoration(const char* file, engine::Vec2 point, engine::Vec2 anchor, int tag, int z)
{
    Decoration& d = decorations_.emplace_back();
    copyName(d.image, file);
    d.position = point;
    d.anchor = anchor;
    d.tag = tag;
    d.z = z;
    d.onHills = dressingHills_;
    buildOrder_.push_back({BuildStep::Decoration, static_cast<int>(decorations_.size()) - 1});
}

engine::Size Simulation::imageSize(const char* file) { return bodyImageSize(file); }

int Simulation::objectTypeOf(const b2Body* body)
{
    if (!body)
        return kNoObjectType;
    // Box2D 2.4 keeps user data behind a non-const accessor only.
    const std::uintptr_t data = const_cast<b2Body*>(body)->GetUserData().pointer;
    // The low byte is the type: 259 & 0xFF gives 3.
    return data == 0 ? kNoObjectType : static_cast<int>(data & 0xFF);
}

int Simulation::objectIndexOf(const b2Body* body)
{
    if (!body)
        return -1;
    const std::uintptr_t data = const_cast<b2Body*>(body)->GetUserData().pointer;
    // Undoes the packing: 259 >> 8 is 1, so index 0. Bodies with no index bits come out as -1.
    return static_cast<int>(data >> 8) - 1;
}

// Needs a non-null body. Sensor contacts count too.
bool Simulation::touches(const b2Body* body, int type)
{
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        // Box2D lists a contact once the bounding boxes overlap, so the shapes themselves may
        // still be apart.
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching())
            continue;
        // The body may be either side of the contact, so both are tested. It is one of the two
        // itself, so ask for a type other than its own.
        if (objectTypeOf(contact->GetFixtureA()->GetBody()) == type ||
            objectTypeOf(contact->GetFixtureB()->GetBody()) == type)
            return true;
    }
    return false;
}

} // namespace simulation

// Makes a planned world with whichever Box2D this file is linked with, and steps it as the
// game does. Built twice: against our Box2D and against Debian's prebuilt library.
#include "WorldPlan.h"

#include <box2d/box2d.h>

#include <vector>

namespace {

// What the void* handle of the C entries points to. The world owns its bodies, fixtures and
// joints, so deleting this frees them too.
struct Stepped {
    b2World world;
    explicit Stepped(const b2Vec2& gravity) : world(gravity) {}
};

void addFixture(b2Body* body, const benchplan::Fixture& f)
{
    b2FixtureDef def;
    def.density = f.density;
    def.friction = f.friction;
    def.restitution = f.restitution;
    def.isSensor = f.sensor;
    def.filter.categoryBits = f.category;
    def.filter.maskBits = f.mask;
    def.filter.groupIndex = f.group;
    // All three shapes outlive the switch because def.shape points at one of them until
    // CreateFixture clones it.
    b2CircleShape circle;
    b2EdgeShape edge;
    b2PolygonShape polygon;
    switch (f.kind) {
    case benchplan::ShapeKind::Circle:
        circle.m_radius = f.radius;
        circle.m_p.Set(f.points[0][0], f.points[0][1]);
        def.shape = &circle;
        break;
    case benchplan::ShapeKind::Edge:
        // Vertices 1 and 2 are the edge itself, 0 and 3 its neighbours. Writing the fields
        // directly carries the captured flag over, where SetOneSided or SetTwoSided would choose
        // it.
        edge.m_vertex0.Set(f.points[0][0], f.points[0][1]);
        edge.m_vertex1.Set(f.points[1][0], f.points[1][1]);
        edge.m_vertex2.Set(f.points[2][0], f.points[2][1]);
        edge.m_vertex3.Set(f.points[3][0], f.points[3][1]);
        edge.m_oneSided = f.oneSided;
        def.shape = &edge;
        break;
    case benchplan::ShapeKind::Polygon: {
        b2Vec2 points[b2_maxPolygonVertices];
        for (int i = 0; i < f.count; ++i)
            points[i].Set(f.points[i][0], f.points[i][1]);
        // Set works out hull, normals and centroid from the points and needs 3 to
        // b2_maxPolygonVertices of them. It takes no radius, so that follows separately.
        polygon.Set(points, f.count);
        polygon.m_radius = f.radius;
        def.shape = &polygon;
        break;
    }
    }
    body->CreateFixture(&def);
}

} // namespace

// Bodies come first, since fixtures and joints name them by their index in plan->bodies. The
// values are copied into the world, so the plan need only last for the call and can make further
// worlds. The caller owns the handle and ends it with benchWorldDestroy.
extern "C" __attribute__((visibility("default"))) void* benchWorldCreate(const benchplan::World* plan)
{
    auto* s = new Stepped(b2Vec2(plan->gravity[0], plan->gravity[1]));
    std::vector<b2Body*> bodies;
    for (int i = 0; i < plan->bodyCount; ++i) {
        const benchplan::Body& b = plan->bodies[i];
        b2BodyDef def;
        def.type = static_cast<b2BodyType>(b.type);
        def.position.Set(b.x, b.y);
        def.angle = b.angle;
        def.linearVelocity.Set(b.vx, b.vy);
        def.angularVelocity = b.spin;
        def.linearDamping = b.linearDamping;
        def.angularDamping = b.angularDamping;
        def.gravityScale = b.gravityScale;
        def.fixedRotation = b.fixedRotation;
        def.bullet = b.bullet;
        def.awake = b.awake;
        def.allowSleep = b.allowSleep;
        // Pushed in plan order, so bodies[i] stays the body made from plan->bodies[i].
        bodies.push_back(s->world.CreateBody(&def));
    }
    // A fixture with density also updates its body's mass, which is why the plan carries no mass.
    for (int i = 0; i < plan->fixtureCount; ++i)
        addFixture(bodies[plan->fixtures[i].body], plan->fixtures[i]);
    for (int i = 0; i < plan->jointCount; ++i) {
        const benchplan::WheelJoint& j = plan->joints[i];
        b2WheelJointDef def;
        def.bodyA = bodies[j.bodyA];
        def.bodyB = bodies[j.bodyB];
        // Anchors and axis are already in body coordinates, so they are set directly; Initialize
        // would expect world ones.
        def.localAnchorA.Set(j.anchorA[0], j.anchorA[1]);
        def.localAnchorB.Set(j.anchorB[0], j.anchorB[1]);
        def.localAxisA.Set(j.axisA[0], j.axisA[1]);
        def.collideConnected = j.collideConnected;
        def.enableMotor = j.enableMotor;
        def.motorSpeed = j.motorSpeed;
        def.maxMotorTorque = j.maxMotorTorque;
        def.stiffness = j.stiffness;
        def.damping = j.damping;
        def.enableLimit = j.enableLimit;
        def.lowerTranslation = j.lower;
        def.upperTranslation = j.upper;
        s->world.CreateJoint(&def);
    }
    return s;
}

extern "C" __attribute__((visibility("default"))) void benchWorldStep(void* world, int steps)
{
    auto* s = static_cast<Stepped*>(world);
    // The driving scene's step: 1/60 s, 3 velocity and 2 position iterations.
    for (int i = 0; i < steps; ++i)
        s->world.Step(1.0f / 60.0f, 3, 2);
}

// Where the bodies ended up, summed: two Box2Ds that step alike give the same figure.
extern "C" __attribute__((visibility("default"))) double benchWorldFingerprint(void* world)
{
    // A body at (3, 4) turned by 0.5 radians adds 7.5. Static bodies count too.
    double sum = 0.0;
    for (const b2Body* b = static_cast<Stepped*>(world)->world.GetBodyList(); b; b = b->GetNext())
        sum += static_cast<double>(b->GetPosition().x) + static_cast<double>(b->GetPosition().y) + b->GetAngle();
    return sum;
}

// The delete must run in the library that made the world, so that the same Box2D build takes it
// apart.
extern "C" __attribute__((visibility("default"))) void benchWorldDestroy(void* world)
{
    delete static_cast<Stepped*>(world);
}

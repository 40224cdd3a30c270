/*
 * Reads a live Box2D world into plain arrays from which an equal starting world can be built by
 * another Box2D build. One pass over the bodies numbers them and records their fixtures, and a
 * second over the joints turns body pointers into those numbers. Contacts and the solver's stored
 * impulses are not recorded, so a world made from the plan starts without them.
 */
#include "WorldCapture.h"

#include <box2d/box2d.h>

#include <unordered_map>

namespace benchplan {

namespace {

// The body's number is passed in because the plan refers to bodies by index, not by pointer.
Fixture fixtureOf(const b2Fixture& f, int body)
{
    Fixture out;
    out.body = body;
    out.density = f.GetDensity();
    out.friction = f.GetFriction();
    out.restitution = f.GetRestitution();
    out.sensor = f.IsSensor();
    out.category = f.GetFilterData().categoryBits;
    out.mask = f.GetFilterData().maskBits;
    out.group = f.GetFilterData().groupIndex;
    const b2Shape* shape = f.GetShape();
    // The radius sits in the base shape, so it is read before the kind is known.
    out.radius = shape->m_radius;
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        out.kind = ShapeKind::Circle;
        out.points[0][0] = c->m_p.x;
        out.points[0][1] = c->m_p.y;
        break;
    }
    case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        out.kind = ShapeKind::Edge;
        const b2Vec2 v[4] = {e->m_vertex0, e->m_vertex1, e->m_vertex2, e->m_vertex3};
        for (int i = 0; i < 4; ++i) {
            out.points[i][0] = v[i].x;
            out.points[i][1] = v[i].y;
        }
        out.oneSided = e->m_oneSided;
        break;
    }
    // Whatever is neither circle nor edge is read as a polygon, so the world may hold only these
    // three kinds. Box2D's limit of 8 polygon vertices matches the size of out.points.
    default: {
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        out.kind = ShapeKind::Polygon;
        out.count = p->m_count;
        for (int i = 0; i < p->m_count; ++i) {
            out.points[i][0] = p->m_vertices[i].x;
            out.points[i][1] = p->m_vertices[i].y;
        }
        break;
    }
    }
    return out;
}

} // namespace

CapturedWorld captureWorld(b2World& world)
{
    CapturedWorld c;
    std::unordered_map<const b2Body*, int> index;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        // Taken before the push_back below, so the number equals the body's place in c.bodies: 0
        // for the first, 1 for the next. The fixtures further down rely on it being set.
        index[b] = static_cast<int>(c.bodies.size());
        Body out;
        out.type = b->GetType();
        // GetPosition gives the body's origin, not its centre of mass, which is also what
        // b2BodyDef::position expects.
        out.x = b->GetPosition().x;
        out.y = b->GetPosition().y;
        out.angle = b->GetAngle();
        out.vx = b->GetLinearVelocity().x;
        out.vy = b->GetLinearVelocity().y;
        out.spin = b->GetAngularVelocity();
        out.linearDamping = b->GetLinearDamping();
        out.angularDamping = b->GetAngularDamping();
        out.gravityScale = b->GetGravityScale();
        out.fixedRotation = b->IsFixedRotation();
        out.bullet = b->IsBullet();
        out.awake = b->IsAwake();
        out.allowSleep = b->IsSleepingAllowed();
        c.bodies.push_back(out);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            c.fixtures.push_back(fixtureOf(*f, index[b]));
    }
    // Runs after the whole body pass, since a joint may link any two bodies and both need their
    // numbers by then.
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_wheelJoint)
            continue;
        auto* w = static_cast<b2WheelJoint*>(j);
        WheelJoint out;
        out.bodyA = index[w->GetBodyA()];
        out.bodyB = index[w->GetBodyB()];
        out.anchorA[0] = w->GetLocalAnchorA().x;
        out.anchorA[1] = w->GetLocalAnchorA().y;
        out.anchorB[0] = w->GetLocalAnchorB().x;
        out.anchorB[1] = w->GetLocalAnchorB().y;
        out.axisA[0] = w->GetLocalAxisA().x;
        out.axisA[1] = w->GetLocalAxisA().y;
        out.collideConnected = w->GetCollideConnected();
        out.enableMotor = w->IsMotorEnabled();
        out.motorSpeed = w->GetMotorSpeed();
        out.maxMotorTorque = w->GetMaxMotorTorque();
        out.stiffness = w->GetStiffness();
        out.damping = w->GetDamping();
        out.enableLimit = w->IsLimitEnabled();
        out.lower = w->GetLowerLimit();
        out.upper = w->GetUpperLimit();
        c.joints.push_back(out);
    }
    c.plan.gravity[0] = world.GetGravity().x;
    c.plan.gravity[1] = world.GetGravity().y;
    // The pointers are taken only once the vectors have stopped growing, as a push_back could move
    // their storage. Returning or moving the result keeps that storage, but a copy's plan would
    // still point into the original's vectors.
    c.plan.bodies = c.bodies.data();
    c.plan.bodyCount = static_cast<int>(c.bodies.size());
    c.plan.fixtures = c.fixtures.data();
    c.plan.fixtureCount = static_cast<int>(c.fixtures.size());
    c.plan.joints = c.joints.data();
    c.plan.jointCount = static_cast<int>(c.joints.size());
    return c;
}

} // namespace benchplan

/*
 * Both callbacks feed add(), so pickup touches and solved contacts share one list in the order
 * they arrive, until clear() sets the count back.
 */
#include "simulation/ContactListener.h"

#include "simulation/ObjectTypes.h"
#include "simulation/Simulation.h"

void ContactListener::add(b2Fixture* a, b2Fixture* b, float impulse)
{
    // Index 2044 is the last one written, so a full list holds 2045 records.
    if (count > kLastIndex)
        return;
    records[count] = {a, b, impulse};
    ++count;
}

void ContactListener::BeginContact(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const int typeA = simulation::Simulation::objectTypeOf(a->GetBody());
    const int typeB = simulation::Simulation::objectTypeOf(b->GetBody());
    // A pickup touching a body without an object type leaves no record.
    if (typeA == simulation::Simulation::kNoObjectType || typeB == simulation::Simulation::kNoObjectType)
        return;
    if (simulation::isPickup(typeA) || simulation::isPickup(typeB))
        add(a, b, 0.0f);
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    add(contact->GetFixtureA(), contact->GetFixtureB(), impulse->normalImpulses[0]);
}

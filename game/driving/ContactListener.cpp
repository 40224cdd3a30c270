/*
 * Records contacts as Box2D reports them, through one shared array and counter. A beginning
 * contact goes in with impulse 0 if it involves a pickup; a solved one goes in with its first
 * point's normal impulse. The separate type query reads a body's current contact list instead.
 */
#include "driving/ContactListener.h"

#include "driving/Box2DSprite.h"
#include "driving/ObjectTypes.h"

void ContactListener::add(b2Fixture* a, b2Fixture* b, float impulse)
{
    if (count > kLastIndex)
        return;
    records[count] = {a, b, impulse};
    ++count;
}

void ContactListener::BeginContact(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const int typeA = objectTypeOfBody(a->GetBody());
    const int typeB = objectTypeOfBody(b->GetBody());
    if (typeA == kNoObjectType || typeB == kNoObjectType)
        return;
    if (driving::isPickup(typeA) || driving::isPickup(typeB))
        add(a, b, 0.0f);
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    add(contact->GetFixtureA(), contact->GetFixtureB(), impulse->normalImpulses[0]);
}

bool isBodyCollidingWithObjectType(const b2Body* body, int type)
{
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Box2D also lists pairs whose bounding boxes merely overlap, so being in the list is not
        // yet a touch.
        if (!contact->IsTouching())
            continue;
        if (objectTypeOfBody(contact->GetFixtureA()->GetBody()) == type ||
            objectTypeOfBody(contact->GetFixtureB()->GetBody()) == type)
            return true;
    }
    return false;
}

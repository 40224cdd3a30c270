#pragma once

#include <box2d/box2d.h>

#include <array>

// One contact seen during a physics step; impulse is 0 for the start of a pickup touch.
struct ContactRecord {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    float impulse = 0.0f;
};

// Records contacts during the step so that the rules act on them on the next step, never
// inside the physics callbacks: every solved contact with its normal impulse, and the start
// of every touch of a pickup (a sensor, which is never solved).
class ContactListener : public b2ContactListener {
public:
    static constexpr int kCapacity = 2048;
    // Reports beyond this many between two frames are dropped.
    static constexpr int kLastIndex = 2044;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override { (void)contact; }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override
    {
        (void)contact;
        (void)oldManifold;
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // Appends a record while there is room; later reports are dropped.
    void add(b2Fixture* a, b2Fixture* b, float impulse);
    const ContactRecord& record(int index) const { return records[index]; }
    int count = 0;
    void clear() { count = 0; }

private:
    std::array<ContactRecord, kCapacity> records{};
};

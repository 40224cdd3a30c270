#pragma once

namespace world {

// The random numbers that dress a level, drawn one at a time in a fixed order. The game
// draws from the C library generator (seeded at the main menu, or by --seed); tests hand in
// their own sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A non-negative number; r() % n == 1 is a one-in-n chance.
    virtual int next() = 0;
};

class PlatformRandom : public RandomSource {
public:
    static PlatformRandom& shared();
    int next() override;
};

} // namespace world

/*
 * Feeds accelerometer readings to the tilt quantiser and checks the whole pitch units that come
 * out. With its default band the quantiser remembers the last pitch, so readings are tested as
 * ordered sequences; with a band of zero it has to agree with plain rounding for every reading
 * tried.
 */
#include "simulation/TiltQuantiser.h"
#include "simulation/StepControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using simulation::StepControls;
using simulation::TiltQuantiser;

// The accelerometer x that asks for this many pitch units (half a g is a full pitch).
double readingOf(double units) { return -units / (2.0 * StepControls::kPitchUnit); }

struct Reading {
    double units;
    std::int16_t pitch;
};

// The order of the readings matters: each expected pitch depends on the one held before it.
struct Sequence {
    const char* what;
    std::vector<Reading> readings;
};

TEST(TiltQuantiser, HoldsThroughNoiseAndFollowsRealTilt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the first row 16.95 stays at 16, being less than a unit away, while 17.2 is 1.2 away and
    // moves to 17. In the third, -3.2 is held at -4, but -2.4 lies 1.6 away and goes straight to
    // -2.
    const Sequence sequences[] = {
        {"noise about a rounding edge keeps the pitch",
         {{16.4, 16}, {16.6, 16}, {15.6, 16}, {16.95, 16}, {15.1, 16}, {17.2, 17}}},
        {"a reading a whole unit on moves", {{63.0, 63}, {64.0, 64}, {63.0, 63}}},
        {"a reading clearly past goes straight to its nearest unit", {{40.2, 40}, {-3.7, -4}, {-3.2, -4}, {-2.4, -2}}},
        {"level is never held, and leaving it takes the band too",
         {{1.2, 1}, {0.45, 0}, {0.9, 0}, {-0.9, 0}, {1.05, 1}, {-0.4, 0}}},
        {"a reading that is not a number is level", {{20.0, 20}, {nan, 0}}},
        {"far readings are capped", {{1e9, 32767}, {-1e9, -32767}}},
    };
    for (const Sequence& s : sequences) {
        // A new quantiser for each sequence, so no pitch is carried over from the one before.
        TiltQuantiser tilt;
        for (const Reading& r : s.readings)
            EXPECT_EQ(tilt.pitchOf(readingOf(r.units)), r.pitch) << s.what << ", at " << r.units << " units";
    }
}

TEST(TiltQuantiser, NoBandIsPlainRounding)
{
    TiltQuantiser tilt(0.0f);
    // A wandering reading that crosses edges both ways and passes through level, then
    // readings right on the edges, from either side.
    std::vector<double> readings;
    for (int i = 0; i < 400; ++i)
        readings.push_back(6.0 * std::sin(i * 0.37) + 0.49 * std::sin(i * 2.9));
    for (double units : {16.0, 16.5, 17.0, 16.5, 15.5, 16.0, 15.5, -0.5, 0.5, -1.5})
        readings.push_back(units);
    for (double units : readings) {
        // Doubling and negating undoes readingOf's scale and sign, leaving the tilt as a fraction
        // of full pitch, which is what quantisePitch takes.
        const double x = readingOf(units);
        ASSERT_EQ(tilt.pitchOf(x), simulation::quantisePitch(static_cast<float>(-2.0 * x))) << units;
    }
}

} // namespace

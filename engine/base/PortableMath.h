#pragma once

// Trigonometry that gives the same bits on every CPU. libm's sinf, cosf and atan2f are
// free to differ between architectures (and between a library's code paths on one CPU),
// which is enough to send a physics run down another path. These work in double with only
// +, -, *, / and sqrt, which IEEE rounds alike everywhere as long as nothing is fused
// (the whole build turns contraction off), and round to float once at the end: accurate
// to well under one float ulp, and identical on x86-64, arm64 and armhf.
//
// Header only, so that Box2D's build can take it too without linking the engine.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace portable_detail {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 split so that k * kHalfPiHigh is exact for |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi/4: the first term left out is below 1e-19.
inline double sinReduced(double r)
{
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = -1.0 / 1307674368000.0 + r2 * p; // 1/15!
    p = 1.0 / 6227020800.0 + r2 * p;     // 1/13!
    p = -1.0 / 39916800.0 + r2 * p;      // 1/11!
    p = 1.0 / 362880.0 + r2 * p;         // 1/9!
    p = -1.0 / 5040.0 + r2 * p;          // 1/7!
    p = 1.0 / 120.0 + r2 * p;            // 1/5!
    p = -1.0 / 6.0 + r2 * p;             // 1/3!
    return r + r * r2 * p;
}

inline double cosReduced(double r)
{
    const double r2 = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = -1.0 / 20922789888000.0 + r2 * p; // 1/16!
    p = 1.0 / 87178291200.0 + r2 * p;     // 1/14!
    p = -1.0 / 479001600.0 + r2 * p;      // 1/12!
    p = 1.0 / 3628800.0 + r2 * p;         // 1/10!
    p = -1.0 / 40320.0 + r2 * p;          // 1/8!
    p = 1.0 / 720.0 + r2 * p;             // 1/6!
    p = -1.0 / 24.0 + r2 * p;             // 1/4!
    p = 0.5 + r2 * p;
    return 1.0 - r2 * p;
}

// atan on [0, 1]: two half-angle steps bring the argument under tan(pi/16), where eleven
// terms of the series are plenty.
inline double atanUnit(double t)
{
    for (int i = 0; i < 2; ++i)
        t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double p = 1.0 / 21.0;
    p = 1.0 / 19.0 - t2 * p;
    p = 1.0 / 17.0 - t2 * p;
    p = 1.0 / 15.0 - t2 * p;
    p = 1.0 / 13.0 - t2 * p;
    p = 1.0 / 11.0 - t2 * p;
    p = 1.0 / 9.0 - t2 * p;
    p = 1.0 / 7.0 - t2 * p;
    p = 1.0 / 5.0 - t2 * p;
    p = 1.0 / 3.0 - t2 * p;
    return 4.0 * (t - t * t2 * p);
}

struct SinCos {
    double s;
    double c;
};

inline SinCos sinCos(double x)
{
    if (!std::isfinite(x))
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    // Past the range the split of pi/2 reduces exactly, any float is a whole number of
    // radians and its angle means little; keep the result in range all the same.
    if (std::fabs(x) > 1.0e6)
        x = std::fmod(x, 2.0 * kPi);
    // Nearest whole number of quarter turns, by adding and taking away 1.5 * 2^52 (exact
    // in IEEE arithmetic, and no call into libm on CPUs without a rounding instruction).
    constexpr double kRound = 6755399441055744.0;
    const double k = (x * kTwoOverPi + kRound) - kRound;
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const double s = sinReduced(r);
    const double c = cosReduced(r);
    switch (static_cast<int>(k) & 3) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

} // namespace portable_detail

inline float portableSin(float x) { return static_cast<float>(portable_detail::sinCos(x).s); }

inline float portableCos(float x) { return static_cast<float>(portable_detail::sinCos(x).c); }

inline float portableAtan2(float y, float x)
{
    using namespace portable_detail;
    if (std::isnan(x) || std::isnan(y))
        return std::numeric_limits<float>::quiet_NaN();
    const double ax = std::fabs(static_cast<double>(x));
    const double ay = std::fabs(static_cast<double>(y));
    double a = 0.0;
    if (std::isinf(ax) && std::isinf(ay))
        a = kPi / 4.0;
    else if (ay > ax)
        a = kHalfPi - atanUnit(ax / ay);
    else if (ay > 0.0)
        a = atanUnit(ay / ax);
    if (std::signbit(x))
        a = kPi - a;
    return static_cast<float>(std::signbit(y) ? -a : a);
}

} // namespace engine

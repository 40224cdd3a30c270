/*
 * Small value types for 2-D points, sizes, rectangles and affine transforms, used by copy and
 * mostly usable in constant expressions. A rectangle is an origin plus a size, and its far edges
 * are computed on request. Transforms combine by multiplication, with the right-hand one applied
 * first, and inverse() maps results back.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // clang-format off
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // clang-format on
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y pointing up: (1, 0) cross (0,
    // 1) is 1. Zero means parallel, or a zero vector.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains no point.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const
    {
        // Two rectangles are apart only if one ends before the other begins on some axis. Touching
        // edges therefore intersect: x ranges 0..10 and 10..20 meet at 10.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degreesToRadians(float d) { return d * kPi / 180.0f; }
constexpr float radiansToDegrees(float r) { return r * 180.0f / kPi; }

// 2-D affine transform: [a c tx; b d ty; 0 0 1], applied to column vectors.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr bool operator==(const AffineTransform&) const = default;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const
    {
        // The translation of o passes through this transform's matrix. With this scaling by 2 and
        // o moving x by 3, tx is 6: x = 1 becomes 2 * 1 + 6 = 8, the same as (1 + 3) * 2.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const
    {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, has no inverse; the caller
        // gets the identity, with no other sign. The test is exact, so a tiny determinant is still
        // divided by.
        if (det == 0.0f)
            return identity();
        const float inv = 1.0f / det;
        // Undoes the matrix and the move together. For a scale of 2 with tx = 6, det is 4, a
        // becomes 0.5 and tx becomes -12 / 4 = -3, so 8 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

} // namespace engine

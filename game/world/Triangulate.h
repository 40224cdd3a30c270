#pragma once

#include <vector>

struct Vector2d {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2d() = default;
    constexpr Vector2d(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2d&) const = default;
};

using Vector2dVector = std::vector<Vector2d>;

// Ear clipping for simple polygons of either orientation.
class Triangulate {
public:
    // Doubled triangle area below which a corner does not count as convex.
    static constexpr float earTolerance = 1e-10f;

    // Appends three corners per triangle to result. False when the outline has fewer than
    // three points or cannot be cut into ears (not simple); result then keeps what was found.
    static bool Process(const Vector2dVector& contour, Vector2dVector& result);
    // Signed area, positive for a counter-clockwise outline.
    static float Area(const Vector2dVector& contour);
    // Points on an edge count as inside.
    static bool InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px, float Py);
    // Whether corner v of the remaining index list V (n entries) is an ear.
    static bool Snip(const Vector2dVector& contour, int u, int v, int w, int n, const int* V);
};

/*
 * Cuts an outline into triangles by clipping one ear at a time. Process first uses Area to order
 * the indices counter-clockwise, which the sign tests in Snip and InsideTriangle depend on. It
 * then circles the remaining indices, and each corner Snip accepts becomes a triangle and leaves
 * the list until two indices remain.
 */
#include "world/Triangulate.h"

float Triangulate::Area(const Vector2dVector& contour)
{
    const int n = static_cast<int>(contour.size());
    float area = 0.0f;
    // p trails q by one and starts at the last point, so the closing edge is included.
    for (int p = n - 1, q = 0; q < n; p = q++)
        area += contour[p].x * contour[q].y - contour[q].x * contour[p].y;
    return area * 0.5f;
}

// P is inside when it lies on or to the left of all three edges, which holds only for corners
// given counter-clockwise.
bool Triangulate::InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px, float Py)
{
    const float ax = Cx - Bx, ay = Cy - By;
    const float bx = Ax - Cx, by = Ay - Cy;
    const float cx = Bx - Ax, cy = By - Ay;
    const float apx = Px - Bx, apy = Py - By;
    const float bpx = Px - Cx, bpy = Py - Cy;
    const float cpx = Px - Ax, cpy = Py - Ay;
    return ax * apy - ay * apx >= 0.0f && bx * bpy - by * bpx >= 0.0f && cx * cpy - cy * cpx >= 0.0f;
}

bool Triangulate::Snip(const Vector2dVector& contour, int u, int v, int w, int n, const int* V)
{
    const Vector2d a = contour[V[u]];
    const Vector2d b = contour[V[v]];
    const Vector2d c = contour[V[w]];
    // Rejects reflex and flat corners before the costlier search for points inside the triangle.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < earTolerance)
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w)
            continue;
        const Vector2d q = contour[V[p]];
        if (InsideTriangle(a.x, a.y, b.x, b.y, c.x, c.y, q.x, q.y))
            return false;
    }
    return true;
}

bool Triangulate::Process(const Vector2dVector& contour, Vector2dVector& result)
{
    const int n = static_cast<int>(contour.size());
    if (n < 3)
        return false;

    // V walks the outline counter-clockwise whatever its given orientation.
    std::vector<int> V(n);
    const bool counterClockwise = Area(contour) > 0.0f;
    for (int i = 0; i < n; ++i)
        V[i] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    // Allows two laps over the remaining corners without a clip before giving up; each clip renews
    // the allowance.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count <= 0)
            return false;
        --count;

        // After a clip v may equal the shortened nv, which is why u is wrapped as well.
        int u = v;
        if (u >= nv)
            u = 0;
        v = u + 1;
        if (v >= nv)
            v = 0;
        int w = v + 1;
        if (w >= nv)
            w = 0;

        if (Snip(contour, u, v, w, nv, V.data())) {
            result.push_back(contour[V[u]]);
            result.push_back(contour[V[v]]);
            result.push_back(contour[V[w]]);
            // Only the index goes; contour stays untouched. A full run clips n - 2 triangles, so a
            // square gives two.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    return true;
}

"""Shared geometry: stored <-> world conversion, the game's key-point arithmetic in float32,
and the polygon checks every module outline must pass."""

import struct

# After halving and the (2.0, 1.5) stretch one stored x unit is one metre and one stored y
# unit is 0.75 m of the finished world.
Y_SCALE = 0.75


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Frame:
    """A piece's (or module's) rectangle in the finished world, in metres."""

    def __init__(self, left_points, w, h):
        self.w, self.h = w, h
        self.half = w / 64.0                      # half width in stored units
        self.cx = (left_points + w / 4.0) / 16.0  # world x of the rectangle's centre
        self.base = 3.0 * h / 256.0              # world y of stored y = 0

    def to_world(self, v):
        return (self.cx + v[0], self.base + Y_SCALE * v[1])

    def to_stored(self, p):
        return (p[0] - self.cx, (p[1] - self.base) / Y_SCALE)


def piece_frames(sizes):
    frames, left = [], 0.0
    for w, h in sizes:
        frames.append(Frame(left, w, h))
        left += w / 2.0 + 2.0
    return frames


def module_frame(position_x, w, h):
    return Frame(position_x / 2.0, w, h)


def hill_key_points(pieces, win_w):
    """pieces: [(size (w, h), stored vertices)]. The finished key points, as the game lays them."""
    step, threshold = f32(win_w * 0.0625), f32(win_w * 0.125)
    pts = [(0.0, 0.0)]
    width = 0.0
    for (w, h), verts in pieces:
        sw, sh = f32(w * 0.5), f32(h * 0.5)
        for vx, vy in verts:
            vx, vy = f32(f32(vx) * 0.5), f32(f32(vy) * 0.5)
            px = f32(width + f32(f32(sw * 0.5) + f32(vx * 32.0)))
            py = f32(f32(sh * 0.5) + f32(vy * 32.0))
            if len(pts) < 2:
                pts.append((px, py))
                continue
            qx, qy = pts[-1]
            py = max(py, 0.0)
            dx = f32(px - qx)
            if dx > threshold:
                n = int(f32(f32(dx / step) + 1.0))
                sx, sy = f32(dx / n), f32(f32(py - qy) / n)
                for k in range(1, n + 1):
                    pts.append((f32(qx + f32(sx * k)), f32(qy + f32(sy * k))))
            elif dx != 0.0:
                pts.append((px, py))
            else:
                pts.append((f32(px + 1.0), py))
        width = f32(width + f32(sw + 2.0))
    pts = [(f32(x * 2.0), f32(y * 1.5)) for x, y in pts]
    width = f32(width * 2.0)
    pts[0] = (0.0, pts[1][1])
    pts.append((width, pts[-1][1]))
    return pts, width


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _segments_cross(p1, p2, p3, p4):
    d1, d2 = _cross(p3, p4, p1), _cross(p3, p4, p2)
    d3, d4 = _cross(p1, p2, p3), _cross(p1, p2, p4)
    if ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0)) and d1 * d2 != 0 and d3 * d4 != 0:
        return True
    return False


def is_simple(poly):
    n = len(poly)
    if n < 3:
        return False
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        if a == b:
            return False
        for j in range(i + 1, n):
            if j == i or (j + 1) % n == i or j == (i + 1) % n:
                continue
            if _segments_cross(a, b, poly[j], poly[(j + 1) % n]):
                return False
    return True


# The game's ear clipping, so that the generator rejects any outline the game could not fill.
EAR_TOLERANCE = 1e-10


def _area(c):
    n = len(c)
    return 0.5 * sum(c[p][0] * c[q][1] - c[q][0] * c[p][1] for p, q in zip([n - 1] + list(range(n - 1)), range(n)))


def _inside(a, b, c, p):
    def cr(u, v):
        return u[0] * v[1] - u[1] * v[0]
    sub = lambda u, v: (u[0] - v[0], u[1] - v[1])
    return cr(sub(c, b), sub(p, b)) >= 0 and cr(sub(a, c), sub(p, c)) >= 0 and cr(sub(b, a), sub(p, a)) >= 0


def triangulates(contour):
    n = len(contour)
    if n < 3:
        return False
    V = list(range(n)) if _area(contour) > 0 else list(range(n - 1, -1, -1))
    nv, count, v = n, 2 * n, n - 1
    while nv > 2:
        if count <= 0:
            return False
        count -= 1
        u = v if v < nv else 0
        v = u + 1 if u + 1 < nv else 0
        w = v + 1 if v + 1 < nv else 0
        A, B, C = contour[V[u]], contour[V[v]], contour[V[w]]
        ear = (B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0]) >= EAR_TOLERANCE
        if ear:
            for p in range(nv):
                if p in (u, v, w):
                    continue
                if _inside(A, B, C, contour[V[p]]):
                    ear = False
                    break
        if ear:
            del V[v]
            nv -= 1
            count = 2 * nv
    return True


def module_pixels(position_x, w, h, verts, content_scale):
    """The outline as the game hands it to the triangulator (pixels, float32)."""
    sw, sh, px = f32(w * 0.5), f32(h * 0.5), f32(position_x * 0.5)
    out = []
    for vx, vy in verts:
        vx, vy = f32(f32(vx) * 0.5), f32(f32(vy) * 0.5)
        x = f32(px + f32(f32(sw * 0.5) + f32(vx * 32.0)))
        y = f32(0.0 + f32(f32(sh * 0.5) + f32(vy * 32.0)))
        out.append((f32(f32(x * 2.0) * content_scale), f32(f32(y * 1.5) * content_scale)))
    return out

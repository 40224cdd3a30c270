"""Module outlines: mounds the truck drives onto and over, and overhanging rocks it drives under.

Every outline is built from an x-monotone top chain (left to right) and a bottom chain (right
to left) that stays below it, so it is a simple polygon by construction; the generator checks
that anyway, with the game's own triangulator.
"""

import math

from hills import sample_curve

SINK = 0.15        # a mound's ends sit this far into the hill, so no face shows at its foot
BOTTOM_DEPTH = 0.6


class Hill:
    """The finished hill line, linear between the level's vertices (world metres)."""

    def __init__(self, points):
        self.pts = points

    def y(self, x):
        p = self.pts
        lo, hi = 0, len(p) - 1
        if x <= p[0][0]:
            return p[0][1]
        if x >= p[-1][0]:
            return p[-1][1]
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if p[mid][0] <= x:
                lo = mid
            else:
                hi = mid
        (x0, y0), (x1, y1) = p[lo], p[hi]
        return y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)

    def span(self, a, b, step=0.25):
        n = max(1, int((b - a) / step))
        return [self.y(a + (b - a) * i / n) for i in range(n + 1)]

    def hazards(self):
        """x ranges near pits and steep drops, where a truck is in the air or about to be."""
        out = []
        p = self.pts
        for (x0, y0), (x1, y1) in zip(p, p[1:]):
            dx = x1 - x0
            if y1 <= 0.0 or y0 <= 0.0:
                out.append((x0 - 24.0, x1 + 14.0))
            elif dx > 0 and (y0 - y1) / dx > 1.2 and y0 - y1 > 0.8:
                out.append((x0 - 12.0, x1 + max(12.0, 1.4 * (y0 - y1))))
        return out


def free_stretch(a, b, hazards):
    """The longest part of [a, b] away from every hazard."""
    cuts = sorted((max(a, h0), min(b, h1)) for h0, h1 in hazards if h1 > a and h0 < b)
    best, x = (a, a), a
    for c0, c1 in cuts:
        if c0 - x > best[1] - best[0]:
            best = (x, c0)
        x = max(x, c1)
    if b - x > best[1] - best[0]:
        best = (x, b)
    return best


def _bottom(hill, top_fn, xl, xr, count, rng):
    """count points from right to left, each below the hill and the top over its reach."""
    if count == 1:
        xs = [(xl + xr) / 2]
    else:
        inset = min(0.3, (xr - xl) / (4 * count))
        xs = [xr - inset - (xr - xl - 2 * inset) * i / (count - 1) for i in range(count)]
    out = []
    for i, x in enumerate(xs):
        a = xs[i + 1] if i + 1 < len(xs) else xl
        b = xs[i - 1] if i > 0 else xr
        lo_x, hi_x = min(a, b), max(a, b)
        low = min(min(hill.span(lo_x, hi_x)), min(top_fn(lo_x + (hi_x - lo_x) * j / 8) for j in range(9)))
        out.append((x, low - BOTTOM_DEPTH - rng.uniform(0.0, 0.4)))
    return out


def mound(hill, xl, xr, count, chapter, rng, limits):
    """A ledge on the hill: a ramp up, a bumpy top, a ramp down or (later chapters) a drop."""
    climb, down = limits
    bottom_n = 1 if count <= 6 else max(2, min(6, round(count * 0.18)))
    top_n = count - bottom_n
    height = rng.uniform(0.7, 1.1 + 0.35 * chapter)
    up = math.tan(math.radians(min(math.degrees(math.atan(climb)) - 3.0, 24.0)))
    dn = math.tan(math.radians(min(math.degrees(math.atan(down)) - 3.0, 28.0)))
    lip = chapter >= 3 and top_n >= 5 and rng.chance(0.35)
    s = (xl, hill.y(xl) - SINK)
    if top_n < 4:
        xm = (xl + xr) / 2
        peak = max(hill.span(xl, xr)) + height * 0.5
        run = min(xm - xl, xr - xm)
        peak = min(peak, s[1] + up * run, hill.y(xr) - SINK + dn * run)
        pts = [(xl, s[1]), (xm, peak), (xr, hill.y(xr) - SINK)]
        top_fn = lambda x: _lerp(pts, x)
        top = pts
    else:
        x1, x2 = xl + 2.0, xr - 2.0
        for _ in range(3):
            chord = lambda x: hill.y(x1) + (hill.y(x2) - hill.y(x1)) * (x - x1) / (x2 - x1)
            lift = max(0.0, max(hill.y(x) - chord(x) for x in (x1 + (x2 - x1) * i / 40 for i in range(41))))
            p1 = chord(x1) + lift + height
            p2 = chord(x2) + lift + height
            x1 = xl + max(1.0, (p1 - s[1]) / up)
            x2 = xr - (0.4 if lip else max(1.0, (p2 - hill.y(xr) + SINK) / dn))
            if x2 - x1 < 2.0:
                return None
        length = x2 - x1
        waves = max(1, round(length / rng.uniform(3.0, 6.0)))
        amp = min(rng.uniform(0.1, 0.25 + 0.05 * chapter), 0.3 * length / (math.pi * waves))
        e = (xr, hill.y(xr) - SINK)

        def top_fn(x):
            if x <= x1:
                return s[1] + (p1 - s[1]) * (x - xl) / (x1 - xl)
            if x >= x2:
                return p2 + (e[1] - p2) * (x - x2) / (xr - x2)
            t = (x - x1) / length
            return p1 + (p2 - p1) * t + amp * math.sin(math.pi * waves * t)
        xs = sample_curve(top_fn, [xl, x1, x2, xr], top_n)
        top = [(x, top_fn(x)) for x in xs]
    return top + _bottom(hill, top_fn, xl, xr, bottom_n, rng)


def roof(hill, xl, xr, count, chapter, rng, clearance):
    """An overhanging rock: a rounded blob well above the hill, to drive under."""
    width = min(xr - xl, rng.uniform(6.0, 16.0))
    # Of a few places in the slot take the one with the calmest ground under the rock, so
    # it hangs low enough to be seen all along.
    places = [rng.uniform(xl + width / 2, xr - width / 2) for _ in range(6)]
    def spread(x):
        ys = hill.span(x - width / 2 - 3.0, x + width / 2 + 3.0)
        return max(ys) - min(ys), max(ys), x
    _, under, xc = min(spread(x) for x in places)
    depth = rng.uniform(1.6, 3.2)
    yc = under + clearance + depth / 2
    pts = []
    phase, lumps = rng.uniform(0.0, 2 * math.pi), rng.randint(2, 4)
    for i in range(count):
        a = math.pi - 2 * math.pi * i / count   # clockwise from the left end
        r = 1.0 + 0.1 * math.sin(lumps * a + phase) + rng.uniform(-0.03, 0.03)
        pts.append((xc + width / 2 * r * math.cos(a), yc + depth / 2 * r * math.sin(a)))
    return pts


def _lerp(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]

"""Designs a level's hill line in finished-world metres and samples it into the table's exact
vertex counts per piece.

A piece is filled with features (flats, ramps, rolling hills, moguls, drops, kicker jumps over
pits). Each feature knows the corners it needs as vertices; the vertices left over go where the
polyline strays furthest from the curved features, so every piece keeps its vertex count.
"""

import bisect
import math

from geometry import Y_SCALE, piece_frames

STORED_Y_MIN, STORED_Y_MAX = -34.29, 43.93
GROUND_MIN = 2.5        # metres: the hill stays this high everywhere but in pits
START_FLAT = 14.0       # the truck drops in at about 4-6 m and needs a calm start
FINISH_FLAT = 16.0

# Per chapter: steepest climb and descent of ordinary hills (degrees), rolling amplitude (m),
# hard features per level, largest drop (m), widest pit (m).
CHAPTERS = {
    1: dict(climb=13.0, down=13.0, amp=1.6, hard=0, drop=0.0, pit=0.0),
    2: dict(climb=19.0, down=21.0, amp=2.6, hard=2, drop=2.0, pit=0.0),
    3: dict(climb=24.0, down=27.0, amp=3.6, hard=3, drop=5.0, pit=3.5),
    4: dict(climb=28.0, down=32.0, amp=4.6, hard=4, drop=9.0, pit=5.0),
    5: dict(climb=32.0, down=36.0, amp=5.6, hard=5, drop=13.0, pit=6.5),
    6: dict(climb=35.0, down=40.0, amp=7.5, hard=7, drop=19.0, pit=8.0),
}
KICKER_HEIGHT, KICKER_LENGTH = 1.8, 5.5
# A flat run-up long enough for top speed, varied so pits do not all look alike.
RUNUP = (18.0, 28.0)
# From flat ground the truck clears about 3.5 m at full speed.
WIDEST_GAP = 3.0
# Vertices a hard feature needs: its corners plus its end, and for moguls enough extra
# vertices along the curve to show the bumps.
HARD_COST = {'pit': 6, 'gap': 5, 'drop': 3, 'bigdrop': 3, 'steep': 3, 'step': 3, 'moguls': 1, 'longclimb': 1}
HARD_EXTRAS = {'moguls': 12}


def chapter_of(level):
    return (level - 1) // 10 + 1


class Feature:
    """dy(u) for u in [0, length] relative to the start height; corners are interior vertices."""

    def __init__(self, length, fn, corners=()):
        self.length, self.fn, self.corners = length, fn, list(corners)

    @property
    def cost(self):
        return len(self.corners) + 1

    def end_dy(self):
        return self.fn(self.length)


def _line(points):
    """Piecewise-linear dy through (u, dy) points."""
    us = [p[0] for p in points]

    def fn(u):
        i = min(max(bisect.bisect_right(us, u) - 1, 0), len(points) - 2)
        (u0, y0), (u1, y1) = points[i], points[i + 1]
        return y0 + (y1 - y0) * (u - u0) / (u1 - u0)
    return fn


def flat(length, dy=0.0):
    return Feature(length, _line([(0, 0), (length, dy)]))


def roll(length, dy, amp, halfwaves):
    def fn(u):
        t = u / length
        return dy * t * t * (3 - 2 * t) + amp * math.sin(math.pi * halfwaves * t)
    return Feature(length, fn)


def moguls(length, amp, count):
    def fn(u):
        return amp * math.sin(math.pi * u / length * count) ** 2
    return Feature(length, fn)


def steep_climb(runup, rise, degrees, top):
    run = rise / math.tan(math.radians(degrees))
    pts = [(0, 0), (runup, 0), (runup + run, rise), (runup + run + top, rise)]
    return Feature(pts[-1][0], _line(pts), corners=[runup, runup + run])


def drop(height, runup=8.0):
    cliff = 0.5 + 0.12 * height
    runout = max(6.0, min(height, 12.0))
    fall = runout * math.tan(math.radians(12.0))
    pts = [(0, 0), (runup, 0), (runup + cliff, -height), (runup + cliff + runout, -height - fall)]
    return Feature(pts[-1][0], _line(pts), corners=[runup, runup + cliff])


def pit(gap, y0, pit_y, runup, kicker=KICKER_HEIGHT):
    """Run-up, kicker (none at height 0), a chasm down to pit_y (absolute, at or below 0) and a
    lower landing slope."""
    if kicker > 0.0:
        lip = runup + KICKER_LENGTH * kicker / KICKER_HEIGHT
        land = 1.0 + 0.1 * gap
        pts = [(0, 0), (runup, 0), (lip, kicker)]
    else:
        lip, land = runup, 0.3
        pts = [(0, 0), (lip, 0)]
    slope_len = 10.0
    pts += [(lip + 0.1, pit_y - y0), (lip + gap - 0.1, pit_y - y0), (lip + gap, kicker - land),
            (lip + gap + slope_len, kicker - land - slope_len * math.tan(math.radians(10.0)))]
    return Feature(pts[-1][0], _line(pts), corners=[p[0] for p in pts[1:-1]])


class Profile:
    def __init__(self):
        self.starts, self.items = [], []   # x0, (feature, y0)

    def add(self, x0, feature, y0):
        self.starts.append(x0)
        self.items.append((feature, y0))

    def y(self, x):
        i = max(bisect.bisect_right(self.starts, x) - 1, 0)
        feature, y0 = self.items[i]
        return y0 + feature.fn(min(max(x - self.starts[i], 0.0), feature.length))

    def corners(self, x0, x1):
        out = []
        for start, (feature, _) in zip(self.starts, self.items):
            out += [start + u for u in feature.corners]
            out.append(start + feature.length)
        return sorted(x for x in out if x0 + 0.05 < x < x1 - 0.05)


class LevelDesigner:
    def __init__(self, level, counts, sizes, rng, recipe):
        self.level, self.counts, self.sizes, self.rng = level, counts, sizes, rng
        self.style, self.recipe = recipe['style'], recipe['hard']
        self.chapter = chapter_of(level)
        self.p = CHAPTERS[self.chapter]
        self.t = ((level - 1) % 10) / 9.0   # progress within the chapter
        self.frames = piece_frames(sizes)
        self.lo = max(GROUND_MIN, max(f.base + Y_SCALE * STORED_Y_MIN for f in self.frames) + 0.3)
        self.hi = min(f.base + Y_SCALE * STORED_Y_MAX for f in self.frames) - 0.3
        pit_floor = max(f.base + Y_SCALE * STORED_Y_MIN for f in self.frames) + 0.02
        self.pit_y = max(-0.5, pit_floor) if pit_floor <= -0.03 else None
        self.climb = math.tan(math.radians(self.p['climb'] + 2.0 * self.t))
        self.down = math.tan(math.radians(self.p['down'] + 2.0 * self.t))
        self.profile = Profile()

    # --- the plan ---------------------------------------------------------------------------

    def piece_span(self, k):
        f = self.frames[k]
        r = self.rng
        return f.cx - f.half + r.uniform(0.04, 0.1), f.cx + f.half - r.uniform(0.03, 0.08)

    def anchors(self):
        """Target heights at the piece ends, as the level's style heads."""
        r, lo, hi = self.rng, self.lo, self.hi
        span = hi - lo
        mid = lo + 0.45 * span
        head, n = self.style['head'], len(self.frames)
        wander = 3.0 if self.chapter == 1 else 2.0 + 1.5 * self.chapter
        if head == 'rise':
            start, path = lo + 0.25 * span, lambda t: lo + (0.25 + 0.5 * t) * span
        elif head == 'fall':
            start, path = hi - 0.15 * span, lambda t: hi - (0.15 + 0.6 * t) * span
        elif head == 'valley':
            start, path = mid + 0.2 * span, lambda t: mid + 0.2 * span - 0.45 * span * math.sin(math.pi * t)
        elif head == 'plateau':
            start, path = mid - 0.15 * span, lambda t: mid - 0.15 * span + 0.4 * span * math.sin(math.pi * t)
        elif self.chapter <= 3:
            start = mid + r.uniform(0, 0.25) * span
            end = mid - r.uniform(0, 0.2) * span
            path = lambda t: start + (end - start) * t
        else:
            start = hi - 0.12 * span
            end = lo + r.uniform(0.1, 0.3) * span
            path = lambda t: start + (end - start) * t
        out = []
        for k in range(n):
            a = path((k + 1) / n) + r.uniform(-wander, wander)
            out.append(min(max(a, lo + 4.0), hi - 6.0))
        return start, out

    def design(self):
        start_y, anchors = self.anchors()
        # Each hard feature goes to its piece when that has the vertices for it, else to the
        # next one that has.
        n = len(self.frames)
        due = [[] for _ in self.frames]
        for kind, piece, opts in self.recipe:
            if kind in ('pit', 'gap') and self.pit_y is None:
                kind = 'drop'
            need = HARD_COST[kind] + HARD_EXTRAS.get(kind, 0)
            for k in list(range(piece, n)) + list(range(piece)):
                spare = self.counts[k] - 2 - sum(HARD_COST[d] + HARD_EXTRAS.get(d, 0) for d, _ in due[k])
                if spare >= need and len(due[k]) < 3:
                    due[k].append((kind, opts))
                    break
        y = start_y
        self.spans = [self.piece_span(k) for k in range(n)]
        for k, (x0, x1) in enumerate(self.spans):
            due[k].sort(key=lambda d: d[1].get('at', 0.0))
            y = self.plan_piece(k, x0, x1, y, anchors[k], due[k])
        return self.profile

    def plan_piece(self, k, x0, x1, y, anchor, due):
        last = k == len(self.frames) - 1
        budget = self.counts[k] - 1
        feats = []
        if k == 0:
            feats.append(flat(START_FLAT))
        end_reserve = FINISH_FLAT if last else 0.0
        due = list(due)
        while True:
            used = sum(f.cost for f in feats)
            xf = x0 + sum(f.length for f in feats)
            yf = y + sum(f.end_dy() for f in feats)
            room = x1 - end_reserve - xf
            left = budget - used - (1 if end_reserve else 0)
            if room < 3.0 or left <= 1:
                break
            feature = None
            if due:
                # The stretch before the feature reaches its place in the piece.
                target = x0 + due[0][1].get('at', 0.0) * (x1 - x0)
                if target - xf > 6.0 and left > 2 + HARD_COST[due[0][0]]:
                    feature = self.ordinary(xf, yf, min(target - xf, room), left, x1, anchor)
                else:
                    feature = self.hard(due[0][0], due[0][1], yf, room, left - 1)
                    due.pop(0)
            if feature is None:
                feature = self.ordinary(xf, yf, room, left, x1, anchor)
            feats.append(feature)
        # Close the piece: one last ordinary stretch up to the finish flat or the piece end.
        xf = x0 + sum(f.length for f in feats)
        yf = y + sum(f.end_dy() for f in feats)
        room = x1 - end_reserve - xf
        if room > 0.5:
            feats.append(self.closing(yf, room, anchor))
        if last:
            feats.append(flat(x1 - (x0 + sum(f.length for f in feats))))
        for f in feats:
            self.profile.add(x0, f, y)
            x0 += f.length
            y += f.end_dy()
        return y

    def fits(self, y, amp=0.0):
        return self.lo + abs(amp) <= y <= self.hi - abs(amp)

    def hard(self, kind, opts, y, room, left):
        r, p = self.rng, self.p
        if kind in ('pit', 'gap') and self.pit_y is not None:
            kicker = opts.get('k', KICKER_HEIGHT) if kind == 'pit' else 0.0
            width = opts.get('w', 1.0) * (p['pit'] if kind == 'pit' else WIDEST_GAP)
            f = pit(width, y, self.pit_y, r.uniform(*RUNUP), kicker)
            if f.length <= room and f.cost <= left and self.fits(y + kicker) and self.fits(y + f.end_dy()):
                return f
            return None
        if kind == 'step':
            rise = r.uniform(0.5, 0.9)
            f = steep_climb(r.uniform(8.0, 14.0), rise, 33.0, r.uniform(5.0, 10.0))
            return f if f.length <= room and f.cost <= left and self.fits(y + rise) else None
        if kind == 'longclimb':
            length = min(room, r.uniform(25.0, 40.0))
            dy = self.clamp_dy(y, self.climb * 0.9 * length, length)
            return flat(length, dy) if dy > 2.0 else None
        if kind in ('drop', 'bigdrop'):
            height = p['drop'] * (r.uniform(0.97, 1.05) if kind == 'bigdrop' else r.uniform(0.5, 1.0))
            while height > 0.8:
                f = drop(height)
                if f.length <= room and f.cost <= left and self.fits(y + f.end_dy()):
                    return f
                height *= 0.8
            return None
        if kind == 'steep':
            deg = p['climb'] + 3.0 + 2.0 * self.t
            rise = r.uniform(2.0, 3.0 + self.chapter)
            while rise > 1.0:
                f = steep_climb(10.0, rise, deg, 4.0)
                if f.length <= room and f.cost <= left and self.fits(y + rise):
                    return f
                rise *= 0.7
            return None
        if kind == 'moguls':
            count = r.randint(3, 3 + self.chapter)
            length = count * r.uniform(4.5, 7.0)
            amp = min(0.35 + 0.12 * self.chapter, self.climb * length / count / math.pi)
            if length <= room and left >= count * 2:
                return moguls(length, amp, count)
            return None
        return None

    def ordinary(self, x, y, room, left, x1, anchor):
        r = self.rng
        length = min(room, r.uniform(10.0, 28.0))
        if room - length < 6.0:
            length = room
        share = length / max(x1 - x, length)
        dy = (anchor - y) * share + r.uniform(-2.0, 2.0) * (1 + self.chapter * 0.3)
        kind = r.weighted(self.style['kinds'])
        if kind == 'bumps':
            count = max(2, int(length / r.uniform(3.5, 5.5)))
            amp = min(0.25 + 0.08 * self.chapter, self.climb * length / count / math.pi * 0.8)
            return moguls(length, amp * self.style['amp'], count)
        if kind == 'flat':
            return flat(length, self.clamp_dy(y, dy * 0.1, length))
        if kind == 'ramp':
            return flat(length, self.clamp_dy(y, dy, length))
        return self.make_roll(y, dy, length)

    def closing(self, y, length, anchor):
        return self.make_roll(y, anchor - y, length)

    def clamp_dy(self, y, dy, length, amp=0.0):
        lim = (self.climb if dy > 0 else self.down) * length * 0.95
        dy = max(-lim, min(lim, dy))
        return max(self.lo + amp - y, min(self.hi - amp - y, dy))

    def make_roll(self, y, dy, length):
        r = self.rng
        halfwaves = max(1, int(round(length / r.uniform(*self.style['wave']))))
        dy = self.clamp_dy(y, dy * 0.7, length / 1.6)
        limit = min(self.climb, self.down)
        room = (limit - 1.5 * abs(dy) / length) * length / (math.pi * halfwaves)
        amp = max(0.0, min(self.p['amp'] * self.style['amp'], room)) * r.uniform(0.4, 1.0) * r.choice([1, -1])
        # Keep the whole wave inside the band.
        top = max(y, y + dy) + abs(amp)
        bottom = min(y, y + dy) - abs(amp)
        if top > self.hi or bottom < self.lo:
            amp = 0.0
        return roll(length, dy, amp, halfwaves)


# Longer segments are cut into key points every winW / 16 at the narrowest screen.
KEY_STEP_LIMIT = 3.75


def sample_piece(profile, x0, x1, count, spread=False):
    return sample_curve(profile.y, [x0] + profile.corners(x0, x1) + [x1], count, spread)


def sample_curve(fn, corners, count, spread=False):
    """count x positions from corners[0] to corners[-1]: the corners first, then where the
    polyline strays most from fn (or, where it follows fn, the longest gaps). With spread,
    gaps long enough to be cut into several key points are split first, which keeps the
    level's key point count down."""
    xs = sorted(set(round(x, 4) for x in corners))
    if len(xs) > count:
        raise ValueError('needs %d corners but has %d vertices' % (len(xs), count))

    def worst(a, b):
        ya, yb = fn(a), fn(b)
        n = max(2, int((b - a) / 0.2))
        best, at = 0.0, None
        for i in range(1, n):
            x = a + (b - a) * i / n
            d = abs(fn(x) - (ya + (yb - ya) * (x - a) / (b - a)))
            if d > best:
                best, at = d, x
        return best, at

    errs = [worst(a, b) for a, b in zip(xs, xs[1:])]
    def priority(j):
        gap = xs[j + 1] - xs[j]
        long_gap = gap if spread and gap > KEY_STEP_LIMIT else 0.0
        return (long_gap, errs[j][0] if errs[j][0] > 0.03 else 0.0, gap)

    while len(xs) < count:
        i = max(range(len(errs)), key=priority)
        a, b = xs[i], xs[i + 1]
        at = errs[i][1] if errs[i][0] > 0.03 and not (spread and b - a > KEY_STEP_LIMIT) else (a + b) / 2
        at = min(max(at, a + 0.05), b - 0.05)
        xs.insert(i + 1, at)
        errs[i:i + 1] = [worst(a, at), worst(at, b)]
    return xs

#!/usr/bin/python3
"""Prints the figures that decide each level's difficulty and a difficulty score made of them,
from the levels as the game lays them (`cragtrek --headless --level N --seed S --dump-level
FILE`), and fails on any pickup buried in the ground, module the truck can neither get onto
nor see, loose obstacle on a run-up or in a landing zone, or drum or log that would roll away
from where it is put or lie at the foot of a fall; over every level, also when the difficulty does not rise (see
difficulty_faults).

    tools/levelreport/levelreport.py -b build/default/host/desktop/cragtrek
        [-l FIRST-LAST (every level)] [-s 1-10] [--drive N] [--drive-seeds 1000] [--picture FILE] [-j 8]

--drive N also plays N seeds of each level with the built-in driver (seeds from
--drive-seeds on) and adds its pass rate and median time. --picture draws every level's
outline, modules and the stretches kept clear into one PNG. Standard library, plus PIL for
the picture; run it with /usr/bin/python3.
"""

import argparse
import bisect
import concurrent.futures
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile

# Mirrors the game's placement rules (world/FairPlacement): the ground read every quarter
# metre, cliffs steeper than 1.2, 25 m run-ups, landings for a truck at 14 m/s under 15 m/s2.
GRID = 0.25
CLIFF_SLOPE = 1.2
MIN_DROP = 1.5
RUN_UP = 25.0
KICKER_RISE, KICKER_LENGTH = 1.0, 8.0
GAP_REACH, GAP_SLACK = 15.0, 0.5
TOP_SPEED, GRAVITY, SETTLE = 14.0, 15.0, 10.0
OVERHANG_CLEARANCE, APPROACH = 2.0, 25.0
BOTTOM = 0.01
# A drum or log must lie still where it is put: it rolls once the surface under it falls more
# than ROLL_FALL over ROLL_PROBE either side, and must not come to rest more than ROLL_REACH
# away nor where the road stays clear. Put partly into a module, it is pushed out onto its
# top: the surface read is the one under 1 m above its lower edge, which is its middle plus
# one of BODY_TOPS (drums and logs differ in height, the dump says only which kind).
ROLL_PROBE, ROLL_FALL, ROLL_REACH = 0.5, 0.02, 2.0
BODY_TOPS = (0.625, 0.6875)
# Nor at the foot of a fall: where the ground falls more than FOOT_FALL within FOOT_REACH
# metres before it, a truck comes down onto it nose first.
FOOT_FALL, FOOT_REACH = 1.5, 6.0
ROLLING = ('drum', 'log')
# A module hanging higher than this over the hill below it never shows on screen: the camera
# keeps the truck mid-screen and shows about 6.7 m above it at its widest zoom.
SEEN_ABOVE_HILL = 7.0
# A truck reaches a module's top if it can drive or fly onto it: launched at truck 1's top
# speed along the slope of the ground (climbing at most this steeply, degrees) from up to
# LAUNCH_REACH metres before the module, its wheels pass at or above the top somewhere.
LAUNCH_SPEED, LAUNCH_STEEPEST, LAUNCH_REACH = 13.8, 45.0, 40.0
# A module standing this close to the hill is on the ground.
STANDING = 0.5
TIME_LIMIT = 90
# The difficulty score: each figure times its weight, summed. A metre of climb or two of drop
# weighs about a degree of the steepest climb (walls past 50 degrees are steps to hop, no
# harder than that); a metre of pit to clear weighs most; obstacles and modules a little.
DIFFICULTY = dict(climb=0.2, steepest=0.2, drop=0.5, pit_metres=2.0, obstacles=0.5, modules=0.5)
STEEPEST_COUNTED = 50.0
CHAPTER = 10


def difficulty(figures, obstacles):
    counted = dict(climb=figures['climb'], steepest=min(figures['steepest'], STEEPEST_COUNTED),
                   drop=figures['drop'], pit_metres=sum(figures['pits']), obstacles=obstacles,
                   modules=figures['modules'])
    return sum(DIFFICULTY[k] * v for k, v in counted.items())


def difficulty_faults(scores):
    """The rule the levels keep: each chapter's mean score is above the one before it, and no
    level scores below the previous chapter's mean."""
    chapters = sorted({(n - 1) // CHAPTER for n in scores})
    means = {c: statistics.mean(v for n, v in scores.items() if (n - 1) // CHAPTER == c) for c in chapters}
    faults = ['chapter %d is no harder on average than chapter %d (%.1f after %.1f)' % (c + 1, c, means[c],
                                                                                        means[c - 1])
              for c in chapters if c - 1 in means and means[c] <= means[c - 1]]
    faults += ['level %d scores %.1f, below chapter %d\'s mean %.1f' % (n, v, (n - 1) // CHAPTER,
                                                                         means[(n - 1) // CHAPTER - 1])
               for n, v in sorted(scores.items()) if (n - 1) // CHAPTER - 1 in means
               and v < means[(n - 1) // CHAPTER - 1]]
    return faults


class Hill:
    def __init__(self, pts):
        self.xs = [p[0] for p in pts]
        self.pts = pts

    def y(self, x):
        i = bisect.bisect_right(self.xs, x)
        if i == 0:
            return self.pts[0][1]
        if i == len(self.pts):
            return self.pts[-1][1]
        (x0, y0), (x1, y1) = self.pts[i - 1], self.pts[i]
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else y0


def inside(outline, p):
    x, y = p
    inn = False
    j = len(outline) - 1
    for i in range(len(outline)):
        (xi, yi), (xj, yj) = outline[i], outline[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inn = not inn
        j = i
    return inn


def top_at(outline, x, below=math.inf):
    """The highest point of the outline at x not above below, or None."""
    top = None
    for a, b in zip(outline[-1:] + outline[:-1], outline):
        if min(a[0], b[0]) > x or max(a[0], b[0]) <= x or a[0] == b[0]:
            continue
        y = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
        if y <= below:
            top = y if top is None else max(top, y)
    return top


class Level:
    """One laid level: its ground envelope and the stretches kept clear."""

    def __init__(self, dump):
        self.dump = dump
        self.hill = Hill(dump['ground'])
        self.modules = dump['modules']
        self.overhang = [self.is_overhang(m) for m in self.modules]
        self.length = dump['ground'][-1][0]
        n = int(self.length / GRID) + 1
        self.xs = [i * GRID for i in range(n)]
        self.ground = [self.ground_at(x) for x in self.xs]
        self.clear, self.pits, self.drops = self.survey()

    def is_overhang(self, m):
        if not all(p[1] - self.hill.y(p[0]) >= OVERHANG_CLEARANCE for p in m):
            return False
        left, bottom = min(p[0] for p in m), min(p[1] for p in m)
        steps = int(APPROACH / GRID)
        return all(self.hill.y(left - APPROACH + k * GRID) < bottom for k in range(steps + 1))

    def ground_at(self, x):
        y = self.hill.y(x)
        for m, hangs in zip(self.modules, self.overhang):
            if not hangs:
                t = top_at(m, x)
                if t is not None:
                    y = max(y, t)
        return y

    def survey(self):
        g, n = self.ground, len(self.ground)
        x = lambda i: i * GRID
        clear, pits, drops = [], [], []

        def kicker(edge):
            lo = max(0, edge - int(KICKER_LENGTH / GRID))
            return g[edge] - min(g[lo:edge + 1]) >= KICKER_RISE

        i = 1
        while i < n:
            if g[i] <= BOTTOM < g[i - 1]:
                far = i
                while far < n and g[far] <= BOTTOM:
                    far += 1
                pits.append(x(far) - x(i - 1))
                clear += [(x(i - 1) - RUN_UP, x(i - 1)), (x(i - 1), x(far) + SETTLE)]
                i = far + 1
                continue
            if g[i - 1] - g[i] > CLIFF_SLOPE * GRID and g[i] > BOTTOM:
                foot = i
                while foot + 1 < n and g[foot] - g[foot + 1] > CLIFF_SLOPE * GRID and g[foot + 1] > BOTTOM:
                    foot += 1
                edge = i - 1
                drop = g[edge] - g[foot]
                if drop >= MIN_DROP:
                    drops.append(drop)
                    flight = TOP_SPEED * math.sqrt(2.0 * drop / GRAVITY)
                    clear.append((x(edge), x(edge) + flight + SETTLE))
                    reach = min(n - 1, foot + int(GAP_REACH / GRID))
                    gap = any(g[k] >= g[edge] - GAP_SLACK for k in range(foot, reach + 1))
                    if gap or kicker(edge):
                        clear.append((x(edge) - RUN_UP, x(edge)))
                i = foot + 1
                continue
            i += 1
        merged = []
        for a, b in sorted(clear):
            if merged and a <= merged[-1][1]:
                merged[-1] = (merged[-1][0], max(merged[-1][1], b))
            else:
                merged.append((a, b))
        return merged, pits, drops

    def keeps_clear(self, x):
        return any(a <= x <= b for a, b in self.clear)

    def surface_under(self, x, y):
        return max([self.hill.y(x)] + [t for t in (top_at(m, x, y) for m in self.modules) if t is not None])

    def resting_place(self, x, y):
        """Where a drum or log over the surface under (x, y) comes to rest, rolling down it (over
        cliffs too) until it rises again."""
        y = self.surface_under(x, y)
        left = self.surface_under(x - ROLL_PROBE, y + 2 * ROLL_PROBE)
        right = self.surface_under(x + ROLL_PROBE, y + 2 * ROLL_PROBE)
        if min(left, right) > y - ROLL_FALL:
            return x
        step = -GRID if left < right else GRID
        while 0.0 <= x + step <= self.length:
            below = self.surface_under(x + step, y + 2 * GRID)
            if below >= y:
                break
            x, y = x + step, below
        return x

    def keeps_rollers_off(self, o):
        if o['kind'] not in ROLLING:
            return False
        rests = [self.resting_place(o['x'], o['y'] + top) for top in BODY_TOPS]
        # The game walks in float: a rest just at the reach may come out a hair either side.
        return all(abs(rest - o['x']) > ROLL_REACH + 1e-3 or self.keeps_clear(rest) or self.at_foot(rest)
                   for rest in rests)

    def at_foot(self, x):
        y = self.ground_at(x)
        steps = int(FOOT_REACH / GRID)
        return any(self.ground_at(x - FOOT_REACH + k * GRID) - y > FOOT_FALL for k in range(steps))

    def buried(self, p):
        return p['y'] < self.hill.y(p['x']) or any(inside(m, (p['x'], p['y'])) for m in self.modules)

    def reachable(self, k):
        """Whether the truck can get onto module k's top, driving or in one flight, from the
        ground before it (the hill and every other module it can drive on)."""
        m = self.modules[k]
        left, right = min(p[0] for p in m), max(p[0] for p in m)
        tops = [(x, top_at(m, x)) for x in self.xs if left <= x <= right]
        tops = [(x, t) for x, t in tops if t is not None]
        others = [o for j, (o, hangs) in enumerate(zip(self.modules, self.overhang)) if j != k and not hangs]

        def ground(x):
            return max([self.hill.y(x)] + [t for t in (top_at(o, x) for o in others) if t is not None])

        for i in range(max(0, int((left - LAUNCH_REACH) / GRID)), int(right / GRID)):
            x0 = i * GRID
            y0 = ground(x0)
            if y0 <= BOTTOM:
                continue
            slope = math.atan2(ground(x0 + GRID) - y0, GRID)
            angle = min(max(slope, 0.0), math.radians(LAUNCH_STEEPEST))
            vx, vy = LAUNCH_SPEED * math.cos(angle), LAUNCH_SPEED * math.sin(angle)
            for x, t in tops:
                d = x - x0
                if d >= 0.0 and y0 + vy * d / vx - GRAVITY * d * d / (2.0 * vx * vx) >= t - GRID:
                    return True
        return False

    def figures(self):
        g = self.ground
        climb = sum(max(0.0, b - a) for a, b in zip(g, g[1:]) if a > BOTTOM and b > BOTTOM)
        # Steepest climb over two metres, so a step of one quarter does not count as a wall.
        w = int(2.0 / GRID)
        steepest = max((math.degrees(math.atan2(g[i + w] - g[i], 2.0)) for i in range(w, len(g) - w)
                        if all(v > BOTTOM for v in g[i - w:i + w + 1])), default=0.0)
        # A module the truck can get onto is reached; one high enough to drive under is a
        # roof, which is enough when the camera shows it.
        hanging, unreachable = 0, 0
        for k, m in enumerate(self.modules):
            gap = min(p[1] - self.hill.y(p[0]) for p in m)
            if gap > STANDING:
                hanging += 1
            seen_roof = OVERHANG_CLEARANCE <= gap <= SEEN_ABOVE_HILL
            unreachable += not seen_roof and not self.reachable(k)
        return dict(length=self.length, climb=climb, steepest=steepest, drop=max(self.drops, default=0.0),
                    drops=len(self.drops), pits=self.pits, modules=len(self.modules), hanging=hanging,
                    unreachable=unreachable)

    def placement(self):
        buried = sum(1 for p in self.dump['pickups'] if self.buried(p))
        unfair = [o for o in self.dump['obstacles'] if self.keeps_clear(o['x']) or self.keeps_rollers_off(o)]
        return dict(pickups=len(self.dump['pickups']), buried=buried, obstacles=len(self.dump['obstacles']),
                    unfair=len(unfair), unfair_at=[(o['kind'], round(o['x'], 1)) for o in unfair])


def env():
    e = dict(os.environ)
    e.setdefault('SDL_VIDEODRIVER', 'offscreen')
    e.setdefault('SDL_AUDIODRIVER', 'dummy')
    return e


def dump_level(binary, level, seed, work):
    path = os.path.join(work, 'level%d-%d.json' % (level, seed))
    subprocess.run([binary, '--headless', '--level', str(level), '--seed', str(seed), '--dump-level', path,
                    '--data-dir', os.path.join(work, 'data')], env=env(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def drive(binary, level, seed, work):
    out = subprocess.run([binary, '--headless', '--level', str(level), '--seed', str(seed), '--autoplay',
                          '--data-dir', os.path.join(work, 'drive-%d-%d' % (level, seed))], env=env(),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    line = next((l for l in out.splitlines() if l.startswith('result ')), '')
    fields = dict(kv.split('=', 1) for kv in line.split()[1:])
    return fields.get('outcome', 'none'), TIME_LIMIT - int(fields.get('time_left', 0))


def span(text):
    a, _, b = text.partition('-')
    return list(range(int(a), int(b or a) + 1))


def draw(levels, path):
    from PIL import Image, ImageDraw
    cols, cw, ch, pad = 6, 420, 150, 6
    rows = (len(levels) + cols - 1) // cols
    img = Image.new('RGB', (cols * cw, rows * ch), 'white')
    d = ImageDraw.Draw(img)
    for k, (number, lv) in enumerate(sorted(levels.items())):
        ox, oy = (k % cols) * cw, (k // cols) * ch
        top = max(max(lv.ground), max((p[1] for m in lv.modules for p in m), default=0.0))
        sx = (cw - 2 * pad) / lv.length
        sy = min(3.0 * sx, (ch - 22) / max(top, 1.0))
        pt = lambda x, y: (ox + pad + x * sx, oy + ch - pad - max(y, 0.0) * sy)
        for a, b in lv.clear:
            d.rectangle([pt(max(a, 0), top)[0], oy + 18, pt(min(b, lv.length), 0)[0], oy + ch - pad],
                        fill=(255, 232, 214))
        hill = [pt(x, y) for x, y in lv.dump['ground']]
        d.polygon(hill + [pt(lv.length, 0), pt(0, 0)], fill=(200, 214, 230), outline=(40, 60, 90))
        for m, hangs in zip(lv.modules, lv.overhang):
            d.polygon([pt(x, y) for x, y in m], fill=(150, 120, 90) if not hangs else (120, 90, 150),
                      outline=(60, 40, 20))
        d.text((ox + pad, oy + 3), 'level %d' % number, fill='black')
        d.rectangle([ox, oy, ox + cw - 1, oy + ch - 1], outline=(180, 180, 180))
    img.save(path)


def level_count():
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'game', 'levels', 'LevelTable.txt')
    with open(table, encoding='utf-8') as f:
        return sum(1 for line in f if line[:1].isdigit())


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('-b', '--binary', default='build/default/host/desktop/cragtrek')
    ap.add_argument('-l', '--levels', default='1-%d' % level_count())
    ap.add_argument('-s', '--seeds', default='1-10', help='seeds whose placement is checked')
    ap.add_argument('--drive', type=int, default=0, help='seeds per level the driver plays')
    ap.add_argument('--drive-seeds', type=int, default=1000, help='first seed the driver plays')
    ap.add_argument('--picture', help='PNG of every outline')
    ap.add_argument('-j', '--jobs', type=int, default=4)
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        ap.error('no executable at %s' % args.binary)

    numbers, seeds = span(args.levels), span(args.seeds)
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        dumps = {(n, s): pool.submit(dump_level, args.binary, n, s, work) for n in numbers for s in seeds}
        runs = {(n, s): pool.submit(drive, args.binary, n, s, work)
                for n in numbers for s in range(args.drive_seeds, args.drive_seeds + args.drive)}
        laid = {key: Level(f.result()) for key, f in dumps.items()}
        driven = {key: f.result() for key, f in runs.items()}

    print('level  length m  climb m  steepest  drop m  pits (widths m)          modules  hanging  unreach  '
          'pickups  buried  obstacles  unfair  score' + ('  pass %  median s' if args.drive else ''))
    failures, scores = [], {}
    for n in numbers:
        lv = laid[(n, seeds[0])]
        f = lv.figures()
        placed = [laid[(n, s)].placement() for s in seeds]
        total = lambda k: sum(p[k] for p in placed)
        row = '%5d  %8.1f  %7.1f  %8.1f  %6.1f  %-24s %7d  %7d  %7d  %7.1f  %6d  %9.1f  %6d' % (
            n, f['length'], f['climb'], f['steepest'], f['drop'],
            '%d (%s)' % (len(f['pits']), ' '.join('%.1f' % w for w in f['pits'])), f['modules'], f['hanging'],
            f['unreachable'], total('pickups') / len(seeds), total('buried'), total('obstacles') / len(seeds),
            total('unfair'))
        scores[n] = difficulty(f, total('obstacles') / len(seeds))
        row += '  %5.1f' % scores[n]
        if args.drive:
            results = [driven[(n, s)] for s in range(args.drive_seeds, args.drive_seeds + args.drive)]
            passed = [t for outcome, t in results if outcome == 'pass']
            row += '  %6.1f  %8s' % (100.0 * len(passed) / len(results),
                                      '%.0f' % statistics.median(passed) if passed else '-')
        print(row)
        if total('buried'):
            failures.append('level %d: %d pickups inside the ground over seeds %s' % (n, total('buried'), args.seeds))
        if f['unreachable']:
            failures.append('level %d: %d modules the truck can neither get onto nor see' % (n, f['unreachable']))
        for s, p in zip(seeds, placed):
            if p['unfair']:
                failures.append('level %d seed %d: obstacles where the road must stay clear: %s' % (
                    n, s, p['unfair_at']))
    if len(numbers) == level_count():
        failures += difficulty_faults(scores)
    if args.drive:
        results = list(driven.values())
        print('driver: %d of %d runs passed (%.2f%%), %d timeouts' % (
            sum(1 for o, _ in results if o == 'pass'), len(results),
            100.0 * sum(1 for o, _ in results if o == 'pass') / len(results),
            sum(1 for o, _ in results if o == 'timeout')))
    if args.picture:
        draw({n: laid[(n, seeds[0])] for n in numbers}, args.picture)
    for line in failures:
        print('levelreport: ' + line, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

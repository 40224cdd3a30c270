#!/usr/bin/python3
"""Generates the compiled-in level data (game/levels/data/) from the level table
(game/levels/LevelTable.txt).

    tools/levelgen/levelgen.py            write the data and print every level's figures
    tools/levelgen/levelgen.py --check    fail unless the committed data is what it would write

Deterministic: every level has its own fixed seed. Level 53 is the hand-made reference level.
Run it with /usr/bin/python3 (standard library only).
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import level53                      # noqa: E402
from geometry import (hill_key_points, is_simple, module_frame, module_pixels,  # noqa: E402
                      piece_frames, triangulates)
from hills import LevelDesigner, sample_piece  # noqa: E402
from modules import Hill, free_stretch, mound, roof  # noqa: E402
from recipes import RECIPES         # noqa: E402
from rng import Rng                 # noqa: E402
from table import LEVEL_COUNT, LEVELS, LEVEL_WIDTHS, ROWS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
DATA_DIR = os.path.join(ROOT, 'game', 'levels', 'data')
STORED_X = (-31.22, 31.28)
STORED_Y = (-34.29, 43.93)
MAX_KEY_POINTS = 230
SEED_BASE = 0x5EED
CHAPTER_SIZE = 10
CHAPTERS = (LEVEL_COUNT + CHAPTER_SIZE - 1) // CHAPTER_SIZE


class LevelData:
    def __init__(self, number, sizes, pieces, modules):
        self.number, self.sizes = number, sizes
        self.pieces = pieces        # stored vertex lists
        self.modules = modules      # (position x, stored vertex list)


def rounded(v):
    return (round(v[0], 2) + 0.0, round(v[1], 2) + 0.0)


def world_hill(sizes, pieces):
    pts = []
    for frame, verts in zip(piece_frames(sizes), pieces):
        pts += [frame.to_world(v) for v in verts]
    return pts


def chapter_levels(chapter):
    return range(chapter * CHAPTER_SIZE - CHAPTER_SIZE + 1, min(chapter * CHAPTER_SIZE, LEVEL_COUNT) + 1)


# --- one level ------------------------------------------------------------------------------

# Levels whose first designs the built-in driver found unfair, or whose difficulty did not fit
# their place in the order (see the level report's score), start from a later draw.
REDRAWN = {13: 1, 20: 3, 22: 1, 32: 18, 34: 13, 35: 23, 36: 20, 37: 5, 38: 13, 39: 6, 40: 4, 41: 3, 42: 17,
           43: 0, 44: 18, 45: 19, 46: 5, 47: 15, 48: 18, 49: 35, 50: 35, 51: 2, 52: 32, 54: 39, 55: 13,
           57: 1, 58: 2, 59: 5}


def design_level(number):
    counts, sizes, module_table = LEVELS[number]
    first = REDRAWN.get(number, 0)
    for attempt in range(first, first + 40):
        rng = Rng(SEED_BASE + number * 7919 + attempt * 104729)
        try:
            return build_level(number, counts, sizes, module_table, rng)
        except ValueError as e:
            last = e
    raise SystemExit('level %d: no design after 40 tries (%s)' % (number, last))


def design_all():
    out, failed = {}, []
    for n in range(1, LEVEL_COUNT + 1):
        try:
            out[n] = fixed_level53() if n == 53 else design_level(n)
        except SystemExit as e:
            failed.append(str(e))
    if failed:
        raise SystemExit('\n'.join(failed))
    return out


def build_level(number, counts, sizes, module_table, rng):
    designer = LevelDesigner(number, counts, sizes, rng, RECIPES[number])
    profile = designer.design()
    pieces = sample_pieces(designer, profile, counts, sizes, spread=False)
    if len(hill_key_points(list(zip(sizes, pieces)), 480)[0]) > MAX_KEY_POINTS - 4:
        pieces = sample_pieces(designer, profile, counts, sizes, spread=True)
    hill = Hill(world_hill(sizes, pieces))
    modules = build_modules(number, sizes, module_table, hill, designer, rng)
    return LevelData(number, sizes, pieces, modules)


def sample_pieces(designer, profile, counts, sizes, spread):
    frames = designer.frames
    pieces, prev_y = [], None
    for k, ((x0, x1), count) in enumerate(zip(designer.spans, counts)):
        xs = sample_piece(profile, x0, x1, count, spread)
        world = [(x, profile.y(x)) for x in xs]
        if prev_y is not None:
            world[0] = (world[0][0], prev_y)
        stored = [rounded(frames[k].to_stored(p)) for p in world]
        prev_y = frames[k].to_world(stored[-1])[1]
        check_piece(stored, frames[k])
        pieces.append(stored)
    return pieces


def check_piece(stored, frame):
    half = frame.half
    for x, y in stored:
        if not (-half - 0.03 <= x <= half + 0.03) or not (STORED_Y[0] <= y <= STORED_Y[1]):
            raise ValueError('vertex (%.2f, %.2f) outside the stored ranges' % (x, y))
    if any(b[0] - a[0] < 0.02 for a, b in zip(stored, stored[1:])):
        raise ValueError('vertices out of order')


def build_modules(number, sizes, module_table, hill, designer, rng):
    chapter = designer.chapter
    hazards = hill.hazards()
    w, h = sizes[0]
    groups = {}
    for i, (count, pos) in enumerate(module_table):
        groups.setdefault(pos, []).append(i)
    out = [None] * len(module_table)
    for pos, members in groups.items():
        frame = module_frame(pos, w, h)
        a, b = frame.cx - frame.half + 0.4, frame.cx + frame.half - 0.4
        share = (b - a) / len(members)
        for j, i in enumerate(members):
            count = module_table[i][0]
            slot = (a + j * share + 1.0, a + (j + 1) * share - 1.0)
            world = place_module(hill, slot, hazards, count, chapter, rng, designer)
            stored = [rounded(frame.to_stored(p)) for p in world]
            check_module(pos, w, h, stored, count, frame)
            out[i] = (pos, stored)
    return out


def place_module(hill, slot, hazards, count, chapter, rng, designer):
    limits = (designer.climb, designer.down)
    free = free_stretch(slot[0], slot[1], hazards)
    room = free[1] - free[0]
    for attempt in range(16):
        wants_mound = chapter < 3 or count < 6 or rng.chance(0.75)
        if room >= (6.0 if count >= 6 else 3.0) and (wants_mound or attempt >= 8):
            length = min(room, rng.uniform(9.0, 34.0))
            xl = rng.uniform(free[0], free[1] - length)
            pts = mound(hill, xl, xl + length, count, chapter, rng, limits)
            if pts and mound_ok(hill, pts, count, limits):
                return pts
        elif count >= 6:
            # A rock to drive under: high enough for a truck coming off a bump, low enough
            # that the camera shows it.
            pts = roof(hill, slot[0], slot[1], count, chapter, rng, rng.uniform(3.6, 4.6))
            if roof_ok(hill, pts, designer):
                return pts
    raise ValueError('no module of %d vertices fits %.1f..%.1f' % (count, slot[0], slot[1]))


def top_chain(pts):
    top = [pts[0]]
    for p in pts[1:]:
        if p[0] <= top[-1][0]:
            break
        top.append(p)
    return top


def mound_ok(hill, pts, count, limits):
    if len(pts) != count:
        return False
    if min(p[1] for p in pts) < 0.5:
        return False    # nothing of a mound may reach down into a pit
    top = top_chain(pts)
    climb, down = limits
    for a, b in zip(top, top[1:]):
        dx = b[0] - a[0]
        for t in (0.0, 0.5, 1.0):
            x = a[0] + dx * t
            if a[1] + (b[1] - a[1]) * t < hill.y(x) - 0.3:
                return False
        slope = (b[1] - a[1]) / dx
        if slope > climb * 1.02:
            return False
        if -slope > down * 1.02 and b is not top[-1]:
            return False
    return True


ROOF_CLEARANCE = (3.2, 6.0)


def roof_ok(hill, pts, designer):
    clearance = [p[1] - hill.y(p[0]) for p in pts]
    over_pit = any(hill.y(x) <= 0.0 for x in (p[0] for p in pts))
    return (ROOF_CLEARANCE[0] <= min(clearance) and max(clearance) - 3.5 <= ROOF_CLEARANCE[1]
            and not over_pit and max(p[1] for p in pts) <= designer.hi)


def check_module(pos, w, h, stored, count, frame):
    if len(stored) != count:
        raise ValueError('module has %d vertices, not %d' % (len(stored), count))
    for x, y in stored:
        if not (STORED_X[0] <= x <= STORED_X[1]) or not (STORED_Y[0] <= y <= STORED_Y[1]):
            raise ValueError('module vertex (%.2f, %.2f) outside the stored ranges' % (x, y))
    for scale in (1.0, 2.0):
        px = module_pixels(pos, w, h, stored, scale)
        if not is_simple(px) or not triangulates(px):
            raise ValueError('module outline is not a simple polygon the game can fill')


def fixed_level53():
    counts, sizes, module_table = LEVELS[53]
    return LevelData(53, sizes, level53.PIECES, level53.MODULES)


# --- figures ----------------------------------------------------------------------------------

def figures(level):
    pts = world_hill(level.sizes, level.pieces)
    climb = descent = steepest = 0.0
    drops, pits = [], []
    run_drop, in_pit, lip = 0.0, False, None
    for a, b in zip(pts, pts[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        if b[1] <= 0.0 or a[1] <= 0.0:
            if not in_pit:
                in_pit, lip = True, a[0]
            if b[1] > 0.0:
                pits.append(b[0] - lip)
                in_pit = False
            continue
        if dy > 0:
            climb += dy
            if dx >= 0.3:
                steepest = max(steepest, math.degrees(math.atan2(dy, dx)))
        else:
            descent -= dy
        if dy < 0 and -dy > 1.2 * dx:
            run_drop -= dy
        else:
            if run_drop >= 1.0:
                drops.append(run_drop)
            run_drop = 0.0
    if run_drop >= 1.0:
        drops.append(run_drop)
    keys, width = hill_key_points(list(zip(level.sizes, level.pieces)), 480)
    return dict(climb=climb, descent=descent, steepest=steepest, drops=len(drops),
                drop=max(drops, default=0.0), pits=len(pits), pit=max(pits, default=0.0),
                modules=len(level.modules), keys=len(keys), width=width)


def check_figures(all_figures):
    ref = all_figures[53]
    ch6 = [all_figures[n] for n in chapter_levels(6) if n != 53]
    ch1 = [all_figures[n] for n in chapter_levels(1)]
    mean = lambda rows, k: sum(r[k] for r in rows) / len(rows)
    problems = []
    for key in ('climb', 'descent', 'steepest'):
        if mean(ch6, key) < ref[key]:
            problems.append('chapter 6 mean %s %.1f is below level 53 (%.1f)' % (key, mean(ch6, key), ref[key]))
    if max(r['drop'] for r in ch6) < ref['drop']:
        problems.append('chapter 6 has no drop as high as level 53')
    if any(r['steepest'] > 16.0 or r['drops'] or r['pits'] for r in ch1):
        problems.append('chapter 1 is not gentle')
    for n, r in all_figures.items():
        if r['keys'] > MAX_KEY_POINTS:
            problems.append('level %d has %d key points at width 480' % (n, r['keys']))
        if r['width'] != LEVEL_WIDTHS[n]:
            problems.append('level %d is %g wide, not %d' % (n, r['width'], LEVEL_WIDTHS[n]))
    return problems


def print_figures(all_figures):
    print('level  climb m  descent m  steepest deg  drops (highest m)  pits (widest m)  modules  key points')
    for n, r in sorted(all_figures.items()):
        print('%5d  %7.1f  %9.1f  %12.1f  %5d (%5.1f)      %4d (%4.1f)     %7d  %10d' % (
            n, r['climb'], r['descent'], r['steepest'], r['drops'], r['drop'], r['pits'], r['pit'],
            r['modules'], r['keys']))
    print('chapter  mean climb  mean descent  mean steepest  drops (highest)  pits (widest)')
    for c in range(1, CHAPTERS + 1):
        rows = [all_figures[n] for n in chapter_levels(c)]
        print('%7d  %10.1f  %12.1f  %13.1f  %5d (%5.1f)    %4d (%4.1f)' % (
            c, sum(r['climb'] for r in rows) / len(rows), sum(r['descent'] for r in rows) / len(rows),
            sum(r['steepest'] for r in rows) / len(rows), sum(r['drops'] for r in rows), max(r['drop'] for r in rows),
            sum(r['pits'] for r in rows), max(r['pit'] for r in rows)))
    ref = all_figures[53]
    print('level 53: climb %.1f m, descent %.1f m, steepest climb %.1f deg, highest drop %.1f m' % (
        ref['climb'], ref['descent'], ref['steepest'], ref['drop']))


# --- C++ output --------------------------------------------------------------------------------

def fmt(v):
    s = repr(float(v))
    return s + 'f'


GENERATED = ('// Generated by tools/levelgen/levelgen.py from game/levels/LevelTable.txt. Do not edit: change\n'
             '// the table or the generator and rerun it.')


def write_level_count():
    return '\n'.join([GENERATED, '#pragma once', '', 'namespace levels {', '',
                      'constexpr int kLevelCount = %d;' % LEVEL_COUNT, '', '} // namespace levels', ''])


def write_chapters_header():
    lines = [GENERATED, '#pragma once', '', '#include "levels/LevelData.h"', '',
             '// One table per chapter of %d levels.' % CHAPTER_SIZE, 'namespace levels::data {', '',
             'constexpr int kChapterSize = %d;' % CHAPTER_SIZE, '']
    lines += ['extern const LevelRecord kChapter%d[%d];' % (c, len(chapter_levels(c))) for c in range(1, CHAPTERS + 1)]
    lines += ['', 'inline constexpr const LevelRecord* kChapters[] = {%s};'
              % ', '.join('kChapter%d' % c for c in range(1, CHAPTERS + 1)), '', '} // namespace levels::data', '']
    return '\n'.join(lines)


def write_chapter(chapter, levels):
    lines = [GENERATED, '#include "levels/data/Chapters.h"', '', 'namespace levels::data {', 'namespace {', '']
    for lv in levels:
        for k, verts in enumerate(lv.pieces):
            lines.append('const engine::Vec2 kLevel%dPiece%d[] = {' % (lv.number, k + 1))
            lines += ['    {%s, %s},' % (fmt(x), fmt(y)) for x, y in verts]
            lines += ['};', '']
        for m, (pos, verts) in enumerate(lv.modules):
            lines.append('const engine::Vec2 kLevel%dModule%d[] = {' % (lv.number, m + 1))
            lines += ['    {%s, %s},' % (fmt(x), fmt(y)) for x, y in verts]
            lines += ['};', '']
        if lv.modules:
            w, h = lv.sizes[0]
            lines.append('const ModuleDef kLevel%dModules[] = {' % lv.number)
            for m, (pos, verts) in enumerate(lv.modules):
                lines.append('    {{%s, %s}, {%s, 0.0f}, 2, %d, kLevel%dModule%d},' % (
                    fmt(w), fmt(h), fmt(pos), len(verts), lv.number, m + 1))
            lines += ['};', '']
    lines += ['} // namespace', '', 'const LevelRecord kChapter%d[%d] = {' % (chapter, len(levels))]
    for lv in levels:
        lines.append('    {%d,' % len(lv.pieces))
        lines.append('     {')
        for k, verts in enumerate(lv.pieces):
            w, h = lv.sizes[k]
            lines.append('         {{%s, %s}, %d, kLevel%dPiece%d},' % (fmt(w), fmt(h), len(verts), lv.number, k + 1))
        lines.append('     },')
        row = ROWS[lv.number]
        modules = '%d, kLevel%dModules' % (len(lv.modules), lv.number) if lv.modules else '0, nullptr'
        lines.append('     %s, %d, %d},' % (modules, row.time_limit, row.obstacle_limit))
    lines += ['};', '', '} // namespace levels::data', '']
    return '\n'.join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--check', action='store_true', help='compare with the committed data, write nothing')
    parser.add_argument('--quiet', action='store_true', help='do not print the figures')
    args = parser.parse_args()

    levels = design_all()
    all_figures = {n: figures(lv) for n, lv in levels.items()}
    if not args.quiet:
        print_figures(all_figures)
    problems = check_figures(all_figures)
    for p in problems:
        print('levelgen: ' + p, file=sys.stderr)
    if not problems and not args.quiet:
        print('checks passed: chapter 1 gentle; chapter 6 at least level 53 in mean climb, descent and '
              'steepest climb and in its highest drop; widths as in the table; at most %d key points'
              % MAX_KEY_POINTS)

    outputs = {os.path.join(DATA_DIR, 'Chapter%d.cpp' % c): write_chapter(c, [levels[n] for n in chapter_levels(c)])
               for c in range(1, CHAPTERS + 1)}
    outputs[os.path.join(DATA_DIR, 'Chapters.h')] = write_chapters_header()
    outputs[os.path.join(DATA_DIR, 'LevelCount.h')] = write_level_count()
    if args.check:
        stale = [p for p, text in outputs.items()
                 if not os.path.exists(p) or open(p, encoding='utf-8').read() != text]
        for p in stale:
            print('levelgen: %s differs from what the generator writes' % os.path.relpath(p, ROOT), file=sys.stderr)
        return 1 if stale or problems else 0
    for p, text in outputs.items():
        with open(p, 'w', encoding='utf-8') as f:
            f.write(text)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())

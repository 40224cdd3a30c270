"""Cross-promotion panel: icons of the maker's other (fictional) games, banner and notice."""
import math

from .. import canvas as cv
from .. import palette as pal
from . import objects, world

ICON = 38

# N of adN.png -> (background colour, motif)
GAMES = {
    3: ((40, 110, 196), "ski"), 4: ((198, 41, 0), "rocket"), 5: ((64, 170, 92), "fish"),
    6: ((120, 64, 170), "moon"), 7: ((250, 120, 20), "sun"), 8: ((20, 150, 150), "wave"),
    9: ((226, 60, 140), "heart"), 10: ((44, 46, 54), "star"), 11: ((214, 170, 40), "crown"),
    12: ((90, 120, 200), "flake"), 13: ((150, 16, 24), "flame"), 14: ((60, 140, 60), "tree"),
    15: ((30, 60, 120), "peak"), 16: ((200, 90, 30), "coin"), 17: ((80, 80, 160), "planet"),
    18: ((40, 160, 200), "drop"), 19: ((170, 60, 60), "wheel"), 20: ((100, 140, 40), "leaf"),
    21: ((60, 60, 90), "bolt"),
}


def _tile(ctx, w, col):
    cv.rounded_rect(ctx, 1, 1, w - 2, w - 2, 8)
    ctx.set_source(cv.linear(0, w, 0, 0, [(0, cv.lighten(col, 0.3)), (1, cv.darken(col, 0.25))]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(1.6)
    ctx.stroke()


def ad(c, lang, n):
    ctx, w = c.ctx, c.w
    col, motif = GAMES[n]
    _tile(ctx, w, col)
    m = w / 2
    cv.set_color(ctx, pal.WHITE)
    if motif == "ski":
        ctx.set_line_width(2.5)
        ctx.move_to(8, 14)
        ctx.line_to(30, 22)
        ctx.stroke()
        ctx.arc(22, 28, 3.5, 0, 2 * math.pi)
        ctx.fill()
    elif motif == "rocket":
        cv.polygon(ctx, [(m, 32), (m + 6, 18), (m + 6, 9), (m - 6, 9), (m - 6, 18)])
        ctx.fill()
        cv.polygon(ctx, [(m - 4, 9), (m, 3), (m + 4, 9)])
        cv.set_color(ctx, pal.COIN)
        ctx.fill()
    elif motif == "fish":
        ctx.save()
        ctx.translate(m - 2, m)
        ctx.scale(1, 0.6)
        ctx.arc(0, 0, 11, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
        cv.polygon(ctx, [(m + 6, m), (m + 15, m + 7), (m + 15, m - 7)])
        ctx.fill()
    elif motif == "moon":
        ctx.arc(m, m, 12, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(m + 6, m + 4, 10, 0, 2 * math.pi)
        cv.set_color(ctx, col)
        ctx.fill()
    elif motif == "sun":
        ctx.arc(m, m, 7, 0, 2 * math.pi)
        ctx.fill()
        ctx.set_line_width(2)
        for i in range(8):
            a = i * math.pi / 4
            ctx.move_to(m + 10 * math.cos(a), m + 10 * math.sin(a))
            ctx.line_to(m + 14 * math.cos(a), m + 14 * math.sin(a))
        ctx.stroke()
    elif motif == "wave":
        ctx.set_line_width(2.5)
        for y in (13, 20, 27):
            ctx.move_to(7, y)
            ctx.curve_to(14, y + 5, 20, y - 5, 31, y)
            ctx.stroke()
    elif motif == "heart":
        ctx.move_to(m, 9)
        ctx.curve_to(m - 18, 20, m - 8, 33, m, 24)
        ctx.curve_to(m + 8, 33, m + 18, 20, m, 9)
        ctx.fill()
    elif motif in ("star", "crown"):
        if motif == "star":
            cv.polygon(ctx, cv.star_points(m, m, 13, 5.5))
        else:
            cv.polygon(ctx, [(8, 10), (30, 10), (32, 28), (24, 19), (19, 30), (14, 19), (6, 28)])
        cv.set_color(ctx, pal.COIN)
        ctx.fill()
    elif motif == "flake":
        objects.snowflake(ctx, m, m, 13, pal.WHITE, 2.2)
    elif motif == "flame":
        ctx.move_to(m, 6)
        ctx.curve_to(m - 14, 12, m - 6, 24, m, 33)
        ctx.curve_to(m + 2, 24, m + 12, 22, m + 8, 12)
        ctx.curve_to(m + 6, 8, m + 3, 6, m, 6)
        cv.set_color(ctx, pal.ORANGE)
        ctx.fill()
    elif motif == "tree":
        world.tree(_Sub(ctx, w), lang, "pine")
    elif motif == "peak":
        world._peak(ctx, m, 6, 32, 15, (200, 220, 240), pal.WHITE)
    elif motif == "coin":
        ctx.save()
        ctx.translate(m - 10, m - 10)
        objects.reward(_Sub(ctx, 20), lang, False)
        ctx.restore()
    elif motif == "planet":
        ctx.arc(m, m, 8, 0, 2 * math.pi)
        ctx.fill()
        ctx.save()
        ctx.translate(m, m)
        ctx.rotate(0.4)
        ctx.scale(1, 0.3)
        ctx.arc(0, 0, 15, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_line_width(1.6)
        ctx.stroke()
    elif motif == "drop":
        ctx.move_to(m, 31)
        ctx.curve_to(m - 4, 24, m - 11, 18, m - 10, 13)
        ctx.curve_to(m - 9, 5, m + 9, 5, m + 10, 13)
        ctx.curve_to(m + 11, 18, m + 4, 24, m, 31)
        ctx.fill()
    elif motif == "wheel":
        ctx.translate(m, m)
        from . import vehicles
        vehicles.draw_wheel(ctx, 28, vehicles.MODELS[15])
    elif motif == "leaf":
        ctx.move_to(8, 8)
        ctx.curve_to(8, 30, 26, 32, 31, 31)
        ctx.curve_to(30, 14, 20, 8, 8, 8)
        ctx.fill()
    elif motif == "bolt":
        cv.polygon(ctx, [(m + 3, 33), (m - 8, 17), (m, 17), (m - 3, 5), (m + 8, 21), (m, 21)])
        cv.set_color(ctx, pal.COIN)
        ctx.fill()


class _Sub:
    """A canvas view of a square region, for reusing whole-picture drawers inside an icon."""

    def __init__(self, ctx, w):
        self.ctx, self.w, self.h = ctx, w, w


def more_games(c, lang):
    ctx, w = c.ctx, c.w
    _tile(ctx, w, (80, 90, 110))
    for i in range(2):
        for j in range(2):
            cv.rounded_rect(ctx, 9 + i * 11, 9 + j * 11, 9, 9, 2)
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()


def adbg(c, lang):
    ctx, w = c.ctx, c.w
    ctx.arc(w / 2, w / 2, w / 2, 0, 2 * math.pi)
    ctx.set_source(cv.radial(w / 2, w / 2, 0, w / 2, [(0, pal.COIN, 0.8), (0.7, pal.COIN, 0.35), (1, pal.COIN, 0.0)]))
    ctx.fill()


BANNER_STRIP = 54  # the column of icons sits on this strip
BANNER_W = 132      # wider than the farthest tuck (0.15 x 720 points), so the handle stays on screen
BANNER_H = 252      # ends above the menu's bottom row of buttons, which it would otherwise cover
HANDLE_H = 64


def _banner_outline(ctx, w, h):
    """Strip against the left screen edge with a handle sticking out of its middle."""
    s, r, hy0, hy1 = BANNER_STRIP, 12, (h - HANDLE_H) / 2, (h + HANDLE_H) / 2
    ctx.move_to(-12, 2)
    ctx.line_to(s - 2 - r, 2)
    ctx.arc(s - 2 - r, 2 + r, r, -math.pi / 2, 0)
    ctx.line_to(s - 2, hy0 - 8)
    ctx.arc_negative(s + 6, hy0 - 8, 8, math.pi, math.pi / 2)
    ctx.line_to(w - 2 - r, hy0)
    ctx.arc(w - 2 - r, hy0 + r, r, -math.pi / 2, 0)
    ctx.line_to(w - 2, hy1 - r)
    ctx.arc(w - 2 - r, hy1 - r, r, 0, math.pi / 2)
    ctx.line_to(s + 6, hy1)
    ctx.arc_negative(s + 6, hy1 + 8, 8, -math.pi / 2, math.pi)
    ctx.line_to(s - 2, h - 2 - r)
    ctx.arc(s - 2 - r, h - 2 - r, r, 0, math.pi / 2)
    ctx.line_to(-12, h - 2)
    ctx.close_path()


def adbanner(c, lang, left):
    ctx, w, h = c.ctx, c.w, c.h
    if not left:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    _banner_outline(ctx, w, h)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (40, 66, 104), 0.85), (1, (18, 30, 54), 0.85)]))
    ctx.fill_preserve()
    cv.set_color(ctx, (170, 210, 240))
    ctx.set_line_width(1.4)
    ctx.stroke()
    for i in range(5):
        objects.snowflake(ctx, BANNER_STRIP / 2, h * (0.1 + 0.2 * i), 4, pal.WHITE, 0.8, alpha=0.3)
    # Chevrons at the handle's outer end point into the screen: pull the panel out.
    cy = h / 2
    cv.set_color(ctx, pal.COIN)
    ctx.set_line_width(3)
    for x in (w - 20, w - 11):
        ctx.move_to(x - 4, cy + 9)
        ctx.line_to(x + 4, cy)
        ctx.line_to(x - 4, cy - 9)
        ctx.stroke()


def adtime(c, lang):
    from .screens import notice
    notice(c, lang, "adtime")

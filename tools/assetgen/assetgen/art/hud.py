"""The driving HUD and the touch controls."""
import math

from .. import canvas as cv
from .. import palette as pal
from . import objects
from .buttons import STYLES

BOARD = (88, 28)


def _board(ctx, w, h):
    cv.rounded_rect(ctx, 1, 1, w - 2, h - 2, 8)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (40, 66, 104), 0.88), (1, (18, 30, 54), 0.88)]))
    ctx.fill_preserve()
    cv.set_color(ctx, (170, 210, 240))
    ctx.set_line_width(1.4)
    ctx.stroke()
    cv.rounded_rect(ctx, 4, h * 0.58, w - 8, h * 0.3, 5)
    ctx.set_source_rgba(1, 1, 1, 0.1)
    ctx.fill()
    ctx.move_to(9, h - 1)
    ctx.curve_to(w * 0.3, h + 1.5, w * 0.5, h + 1.2, w * 0.62, h - 1)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW, 0.95)
    ctx.fill()


def board2(c, lang):
    _board(c.ctx, c.w, c.h)


def game_level(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _board(ctx, w, h)
    if lang == "cn":
        # The caption is just the number; the board frames it as "第 N 关".
        cv.text(ctx, "第", 13, h / 2, 13, pal.COIN, lang="cn")
        cv.text(ctx, "关", w - 13, h / 2, 13, pal.COIN, lang="cn")
    else:
        ctx.move_to(7, 6)
        ctx.line_to(7, h - 7)
        cv.set_color(ctx, pal.WHITE)
        ctx.set_line_width(1.2)
        ctx.stroke()
        cv.polygon(ctx, [(7.5, h - 7), (14, h - 9.5), (7.5, h - 12)])
        cv.set_color(ctx, pal.COIN)
        ctx.fill()


def cargo(c, lang):
    """Score icon: a gold crate of pickups."""
    ctx, w, h = c.ctx, c.w, c.h
    cv.rounded_rect(ctx, 3, 3, w - 6, h - 8, 2)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (214, 150, 70)), (1, (150, 96, 44))]))
    ctx.fill_preserve()
    cv.set_color(ctx, (90, 56, 24))
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(3, 3)
    ctx.line_to(w - 3, h - 5)
    ctx.stroke()
    ctx.save()
    ctx.translate(w / 2, h - 6)
    ctx.arc(0, 0, 5, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(cv.radial(w / 2 - 1, h - 5, 0, 5, [(0, (255, 250, 190)), (1, pal.COIN)]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.COIN_DARK)
    ctx.set_line_width(0.8)
    ctx.stroke()


def clock(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    cx, cy, r = w / 2, h / 2 - 1, w / 2 - 3
    ctx.rectangle(cx - 2, cy + r, 4, 3)
    cv.set_color(ctx, pal.COIN_DARK)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    cv.set_color(ctx, pal.COIN_DARK)
    ctx.fill()
    ctx.arc(cx, cy, r - 1.8, 0, 2 * math.pi)
    ctx.set_source(cv.radial(cx - 2, cy + 2, 0, r, [(0, pal.WHITE), (1, (214, 230, 246))]))
    ctx.fill()
    cv.set_color(ctx, pal.NAVY)
    ctx.set_line_width(1.6)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy + r * 0.6)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.45, cy - r * 0.2)
    ctx.stroke()
    ctx.arc(cx, cy, r - 1.8, math.pi / 2 - 1.2, math.pi / 2)
    ctx.line_to(cx, cy)
    ctx.close_path()
    cv.set_color(ctx, pal.MENU_RED, 0.4)
    ctx.fill()


def life_bg(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    cv.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, h / 2)
    cv.set_color(ctx, (8, 14, 28), 0.85)
    ctx.fill()


def life(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    cv.rounded_rect(ctx, 1.2, 1.2, w - 2.4, h - 2.4, (h - 2.4) / 2)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (140, 226, 255)), (0.5, (40, 150, 230)), (1, (20, 90, 180))]))
    ctx.fill()
    cv.rounded_rect(ctx, 3, h * 0.55, w - 6, h * 0.25, h * 0.12)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


def progress_board(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    cv.rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    cv.set_color(ctx, (18, 30, 54), 0.55)
    ctx.fill_preserve()
    cv.set_color(ctx, (170, 210, 240), 0.8)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # Start dot and finish flag at the two ends of the 250-point route.
    ctx.arc(w / 2 - 125, h / 2, 2.2, 0, 2 * math.pi)
    cv.set_color(ctx, pal.GREEN)
    ctx.fill()
    x = w / 2 + 127
    ctx.save()
    ctx.rectangle(x, h / 2 - 3, 6, 6)
    ctx.clip()
    cv.set_color(ctx, pal.WHITE)
    ctx.paint()
    cv.set_color(ctx, pal.INK)
    for i in range(3):
        for j in range(3):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * 2, h / 2 - 3 + j * 2, 2, 2)
    ctx.fill()
    ctx.restore()


def _round_button(ctx, w, style):
    top, base, edge, _ = STYLES[style]
    r = w / 2
    ctx.arc(r, r - 1.2, r - 1.5, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    ctx.arc(r, r, r - 1.5, 0, 2 * math.pi)
    ctx.set_source(cv.radial(r * 0.8, r * 1.3, 0, r, [(0, top, 0.92), (1, base, 0.92)]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE, 0.95)
    ctx.set_line_width(2.4)
    ctx.stroke()
    ctx.save()
    ctx.translate(r, r * 1.45)
    ctx.scale(1, 0.45)
    ctx.arc(0, 0, r * 0.62, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()


def accelerate(c, lang):
    ctx, w = c.ctx, c.w
    _round_button(ctx, w, "red")
    r = w / 2
    for dx in (-11, 3):
        cv.polygon(ctx, [(r + dx, r - 12), (r + dx + 14, r), (r + dx, r + 12)])
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()


def brake(c, lang):
    ctx, w = c.ctx, c.w
    _round_button(ctx, w, "blue")
    r = w / 2
    for dx in (11, -3):
        cv.polygon(ctx, [(r + dx, r - 12), (r + dx - 14, r), (r + dx, r + 12)])
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()


def _rotate_arrow(ctx, r, ccw):
    """Curved arrow round the centre; ccw shows nose-up rotation (counter-clockwise on screen)."""
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(4.5)
    ctx.set_line_cap(0)
    a0, a1 = math.radians(-40), math.radians(200)
    ctx.arc(r, r, r * 0.52, a0, a1)
    ctx.stroke()
    ctx.set_line_cap(1)
    end = a1 if ccw else a0
    ex, ey = r + r * 0.52 * math.cos(end), r + r * 0.52 * math.sin(end)
    d = 1 if ccw else -1
    tx, ty = -math.sin(end) * d, math.cos(end) * d  # direction of travel
    nx, ny = math.cos(end), math.sin(end)
    cv.polygon(ctx, [(ex + tx * 9, ey + ty * 9), (ex + nx * 7, ey + ny * 7), (ex - nx * 7, ey - ny * 7)])
    ctx.fill()


def _mini_truck(ctx, cx, cy, angle):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    cv.polygon(ctx, [(-9, -2), (-9, 3), (-6, 3), (-5, 7), (1, 7), (3, 3), (9, 3), (9, -2)])
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()
    for x in (-5, 5):
        ctx.arc(x, -3, 2.6, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def clockwise(c, lang):
    ctx, w = c.ctx, c.w
    _round_button(ctx, w, "blue")
    _rotate_arrow(ctx, w / 2, True)
    _mini_truck(ctx, w / 2, w / 2 - 1, math.radians(22))


def counterclockwise(c, lang):
    ctx, w = c.ctx, c.w
    _round_button(ctx, w, "blue")
    _rotate_arrow(ctx, w / 2, False)
    _mini_truck(ctx, w / 2, w / 2 - 1, math.radians(-22))


def coins(c, lang):
    objects.reward(c, lang, False)

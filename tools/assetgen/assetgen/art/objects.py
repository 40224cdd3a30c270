"""Loose obstacles, pickups and the particle textures."""
import math

from .. import canvas as cv
from .. import palette as pal

PPM = 32.0

# The stone outlines the physics uses, in metres; the pictures are drawn over them.
STONES = [
    [(-0.146875, 0.225), (-0.275, 0.05), (-0.090625, -0.225), (0.225, -0.203125), (0.26875, 0.165625)],
    [(-0.271875, 0.13125), (-0.265625, -0.109375), (0.265625, -0.084375), (0.209375, 0.13125)],
    [(-0.146875, 0.25), (-0.28125, 0.06875), (-0.09375, -0.21875), (0.225, -0.234375), (0.225, 0.13125)],
    [(-0.26875, 0.071875), (-0.26875, -0.09375), (-0.10625, -0.171875), (0.25, -0.115625), (0.234375, 0.153125),
     (-0.090625, 0.14375)],
    [(-0.16875, 0.15), (-0.275, -0.015625), (-0.25625, -0.165625), (0.26875, -0.159375), (0.25625, 0.09375),
     (0.11875, 0.165625)],
    [(-0.171875, 0.146875), (-0.265625, -0.00625), (-0.265625, -0.14375), (0.2625, -0.121875), (0.175, 0.178125)],
    [(-0.125, 0.10625), (-0.246875, 0.034375), (-0.2625, -0.11875), (0.278125, -0.11875), (0.225, 0.1125)],
    [(-0.13125, 0.13125), (-0.25, 0.015625), (-0.275, -0.115625), (0.26875, -0.115625), (0.228125, 0.13125)],
]
STONE_TINTS = [(128, 136, 150), (112, 118, 128), (140, 132, 124), (120, 130, 146),
               (104, 112, 124), (136, 142, 150), (118, 112, 108), (126, 134, 140)]


def stone_size(kind):
    pts = STONES[kind - 1]
    hw = max(abs(x) for x, _ in pts) * PPM
    hh = max(abs(y) for _, y in pts) * PPM
    return 2 * math.ceil(hw + 1), 2 * math.ceil(hh + 1)


def stone(c, lang, kind):
    ctx = c.ctx
    ctx.translate(c.w / 2, c.h / 2)
    pts = [(x * PPM, y * PPM) for x, y in STONES[kind - 1]]
    col = STONE_TINTS[kind - 1]
    cv.smooth_closed(ctx, pts, 0.25)
    ctx.set_source(cv.linear(-6, 8, 6, -8, [(0, cv.lighten(col, 0.35)), (0.6, col), (1, cv.darken(col, 0.3))]))
    ctx.fill_preserve()
    cv.set_color(ctx, cv.darken(col, 0.5))
    ctx.set_line_width(0.9)
    ctx.stroke()
    # A facet line and a cap of snow.
    ctx.move_to(pts[0][0] * 0.6, pts[0][1] * 0.6)
    ctx.line_to(pts[2][0] * 0.3, pts[2][1] * 0.3)
    cv.set_color(ctx, cv.darken(col, 0.25))
    ctx.set_line_width(0.6)
    ctx.stroke()
    ctx.save()
    cv.smooth_closed(ctx, pts, 0.25)
    ctx.clip()
    top = max(y for _, y in pts)
    ctx.move_to(-12, top - 2.2)
    ctx.curve_to(-4, top - 4, 4, top - 1.5, 12, top - 3)
    ctx.line_to(12, top + 2)
    ctx.line_to(-12, top + 2)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    ctx.restore()


# Oil drums in red, blue, green and steel: never gold or starred, so they never read as pickups.
DRUM_COLOURS = [(198, 41, 0), (40, 110, 196), (52, 130, 80), (120, 130, 146)]
LYING_DRUM = 20        # diameter: circle radius 0.31 m
STANDING_DRUM = (18, 24)  # box 0.56 x 0.75 m


def drum(c, lang, kind):
    ctx, w, h = c.ctx, c.w, c.h
    col = DRUM_COLOURS[(kind - 1) % 4]
    if kind <= 4:
        # Lying drum seen end-on: it rolls, so the lid faces the player.
        r = w / 2 - 0.6
        ctx.translate(w / 2, h / 2)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        cv.set_color(ctx, cv.darken(col, 0.45))
        ctx.fill()
        ctx.arc(0, 0, r - 1.6, 0, 2 * math.pi)
        ctx.set_source(cv.linear(-r, r, r, -r, [(0, cv.lighten(col, 0.35)), (1, cv.darken(col, 0.2))]))
        ctx.fill()
        ctx.arc(0, 0, r * 0.62, 0, 2 * math.pi)
        cv.set_color(ctx, cv.darken(col, 0.3))
        ctx.set_line_width(0.9)
        ctx.stroke()
        for bx, by, br in ((r * 0.45, r * 0.3, 1.9), (-r * 0.5, -r * 0.25, 1.3)):
            ctx.arc(bx, by, br, 0, 2 * math.pi)
            cv.set_color(ctx, (200, 206, 214))
            ctx.fill_preserve()
            cv.set_color(ctx, (60, 64, 72))
            ctx.set_line_width(0.6)
            ctx.stroke()
        ctx.arc(0, 0, r - 0.8, math.radians(60), math.radians(130))
        cv.set_color(ctx, pal.SNOW)
        ctx.set_line_width(1.6)
        ctx.stroke()
    else:
        x0, x1 = 0.6, w - 0.6
        cv.rounded_rect(ctx, x0, 0.6, x1 - x0, h - 1.2, 2.5)
        ctx.set_source(cv.linear(x0, 0, x1, 0, [(0, cv.darken(col, 0.2)), (0.35, cv.lighten(col, 0.3)),
                                                 (1, cv.darken(col, 0.35))]))
        ctx.fill_preserve()
        cv.set_color(ctx, cv.darken(col, 0.55))
        ctx.set_line_width(1.0)
        ctx.stroke()
        for y in (h * 0.3, h * 0.64):
            ctx.rectangle(x0, y - 0.8, x1 - x0, 1.6)
        cv.set_color(ctx, cv.darken(col, 0.35))
        ctx.fill()
        # A hazard label between the ribs.
        cv.rounded_rect(ctx, w / 2 - 4, h * 0.36, 8, h * 0.22, 1)
        cv.set_color(ctx, pal.WHITE, 0.9)
        ctx.fill()
        cv.polygon(ctx, [(w / 2 - 2.5, h * 0.39), (w / 2, h * 0.55), (w / 2 + 2.5, h * 0.39)])
        cv.set_color(ctx, cv.darken(col, 0.3))
        ctx.fill()
        cv.rounded_rect(ctx, x0 + 0.5, h - 3.2, x1 - x0 - 1, 2.6, 1.3)
        cv.set_color(ctx, pal.SNOW)
        ctx.fill()


LOG_SIZE = 22


def wood(c, lang):
    """A log lying across the road, seen end-on (it rolls as a circle)."""
    ctx, w = c.ctx, c.w
    r = w / 2 - 0.6
    ctx.translate(w / 2, w / 2)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    cv.set_color(ctx, (92, 62, 42))
    ctx.fill_preserve()
    cv.set_color(ctx, (52, 34, 24))
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.arc(0, 0, r - 2.4, 0, 2 * math.pi)
    ctx.set_source(cv.radial(-1, 1, 0, r, [(0, (236, 200, 140)), (1, (196, 150, 96))]))
    ctx.fill()
    cv.set_color(ctx, (150, 104, 62))
    ctx.set_line_width(0.7)
    for rr in (r * 0.62, r * 0.4, r * 0.18):
        ctx.arc(0.6, -0.4, rr, 0, 2 * math.pi)
        ctx.stroke()
    ctx.move_to(0, 0)
    ctx.line_to(r * 0.6, r * 0.5)
    ctx.stroke()
    ctx.arc(0, 0, r - 0.6, math.radians(40), math.radians(140))
    cv.set_color(ctx, pal.SNOW)
    ctx.set_line_width(2.0)
    ctx.stroke()


def reward(c, lang, big):
    """Pickups spin, so they are round: a coin (small) and an ice gem coin (large)."""
    ctx, w = c.ctx, c.w
    r = w / 2 - 0.5
    ctx.translate(w / 2, w / 2)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    cv.set_color(ctx, pal.COIN_DARK if not big else (40, 110, 196))
    ctx.fill()
    ctx.arc(0, 0, r - 1.4, 0, 2 * math.pi)
    if big:
        ctx.set_source(cv.radial(-r * 0.3, r * 0.3, 0, r, [(0, (220, 244, 255)), (0.6, (90, 180, 240)), (1, (40, 110, 196))]))
    else:
        ctx.set_source(cv.radial(-r * 0.3, r * 0.3, 0, r, [(0, (255, 250, 190)), (0.6, pal.COIN), (1, pal.COIN_DARK)]))
    ctx.fill()
    if big:
        cv.polygon(ctx, cv.star_points(0, 0, r * 0.72, r * 0.32))
        ctx.set_source(cv.radial(0, 0, 0, r * 0.72, [(0, pal.WHITE), (1, pal.COIN)]))
        ctx.fill_preserve()
        cv.set_color(ctx, pal.COIN_DARK)
        ctx.set_line_width(0.8)
        ctx.stroke()
    else:
        snowflake(ctx, 0, 0, r * 0.6, (176, 110, 0), 1.3)
    ctx.arc(0, 0, r - 1.4, math.radians(100), math.radians(170))
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()


def snowflake(ctx, cx, cy, r, col, lw, alpha=1.0):
    cv.set_color(ctx, col, alpha)
    ctx.set_line_width(lw)
    for i in range(6):
        a = math.pi / 2 + i * math.pi / 3
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        ctx.move_to(cx, cy)
        ctx.line_to(ex, ey)
        for t, s in ((0.55, 0.32),):
            bx, by = cx + r * t * math.cos(a), cy + r * t * math.sin(a)
            for d in (-1, 1):
                b = a + d * math.pi / 4
                ctx.move_to(bx, by)
                ctx.line_to(bx + r * s * math.cos(b), by + r * s * math.sin(b))
    ctx.stroke()


# ---- particle textures: white, so the particle colours tint them ----------------------------

def fire(c, lang):
    ctx, w = c.ctx, c.w
    ctx.arc(w / 2, w / 2, w / 2, 0, 2 * math.pi)
    ctx.set_source(cv.radial(w / 2, w / 2, 0, w / 2, [(0, pal.WHITE, 1.0), (0.35, pal.WHITE, 0.6), (1, pal.WHITE, 0.0)]))
    ctx.fill()


def stars(c, lang):
    ctx, w = c.ctx, c.w
    ctx.arc(w / 2, w / 2, w / 2, 0, 2 * math.pi)
    ctx.set_source(cv.radial(w / 2, w / 2, 0, w / 2, [(0, pal.WHITE, 0.5), (1, pal.WHITE, 0.0)]))
    ctx.fill()
    cv.polygon(ctx, cv.star_points(w / 2, w / 2, w * 0.48, w * 0.14, 4))
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()


def snow2(c, lang):
    ctx, w = c.ctx, c.w
    ctx.arc(w / 2, w / 2, w / 2, 0, 2 * math.pi)
    ctx.set_source(cv.radial(w / 2, w / 2, 0, w / 2, [(0, pal.WHITE, 1.0), (0.5, pal.WHITE, 0.85), (1, pal.WHITE, 0.0)]))
    ctx.fill()

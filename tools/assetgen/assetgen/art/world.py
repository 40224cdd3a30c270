"""The level world: terrain textures, the backdrop, trees, signs, start and finish."""
import math

from .. import canvas as cv
from .. import palette as pal


def _wrap(w, x, draw):
    for dx in (-w, 0, w):
        draw(x + dx)


# ---- terrain ------------------------------------------------------------------------------

def terrain1(c, lang):
    """Snow edge: only the top 16 points of height are used; it repeats horizontally."""
    ctx, w, h = c.ctx, c.w, c.h
    top = h
    # Snow body with a wavy lower edge that repeats every texture width.
    ctx.move_to(0, top)
    ctx.line_to(w, top)
    n = 64
    for i in range(n, -1, -1):
        x = w * i / n
        y = top - 10.5 - 1.6 * math.sin(2 * math.pi * 3 * x / w) - 0.9 * math.sin(2 * math.pi * 7 * x / w + 1.0)
        ctx.line_to(x, y)
    ctx.close_path()
    ctx.set_source(cv.linear(0, top, 0, top - 13, [(0, pal.WHITE), (0.12, pal.SNOW), (0.6, (226, 238, 250)),
                                                     (1, pal.SNOW_SHADE)]))
    ctx.fill()
    # Crisp crest and a soft shadow under the snow, fading into the fill.
    ctx.rectangle(0, top - 1.0, w, 1.0)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    for i in range(n):
        x = w * i / n
        y = top - 10.5 - 1.6 * math.sin(2 * math.pi * 3 * x / w) - 0.9 * math.sin(2 * math.pi * 7 * x / w + 1.0)
        ctx.rectangle(x, top - 16, w / n + 0.05, y - (top - 16))
    ctx.set_source(cv.linear(0, top - 9, 0, top - 16, [(0, (40, 58, 86), 0.55), (1, (40, 58, 86), 0.0)]))
    ctx.fill()
    # Sparkles in the snow.
    for i in range(18):
        x = (i * 37.3) % w
        y = top - 2.5 - (i * 13.7) % 6
        ctx.new_sub_path()
        ctx.arc(x, y, 0.45, 0, 2 * math.pi)
    ctx.set_source_rgba(0.8, 0.9, 1.0, 0.9)
    ctx.fill()


def terrain2(c, lang):
    """Frozen rock under the snow; seamless in both directions."""
    ctx, w, h = c.ctx, c.w, c.h
    ctx.rectangle(0, 0, w, h)
    cv.set_color(ctx, (94, 116, 146))
    ctx.fill()

    def wrapped(x, y, draw):
        for dx in (-w, 0, w):
            for dy in (-h, 0, h):
                draw(x + dx, y + dy)

    seed = [7]

    def rnd(n):
        seed[0] = (seed[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (seed[0] >> 8) % n

    # Broad soft patches of lighter and darker rock.
    for i in range(14):
        x, y, r = rnd(w), rnd(h), 30 + rnd(40)
        col, a = ((120, 142, 170), 0.45) if i % 2 else ((72, 92, 122), 0.4)

        def patch(px, py, r=r, col=col, a=a):
            ctx.arc(px, py, r, 0, 2 * math.pi)
            ctx.set_source(cv.radial(px, py, 0, r, [(0, col, a), (1, col, 0.0)]))
            ctx.fill()
        wrapped(x, y, patch)
    # Embedded stones with a lit top edge.
    for i in range(34):
        x, y, r = rnd(w), rnd(h), 3 + rnd(6)
        col = (132, 152, 178) if i % 3 else (66, 84, 110)

        def pebble(px, py, r=r, col=col):
            ctx.save()
            ctx.translate(px, py)
            ctx.scale(1.0, 0.72)
            ctx.arc(0, 0, r, 0, 2 * math.pi)
            cv.set_color(ctx, cv.darken(col, 0.2))
            ctx.fill()
            ctx.arc(0, r * 0.12, r * 0.86, 0, 2 * math.pi)
            cv.set_color(ctx, col)
            ctx.fill()
            ctx.arc(-r * 0.25, r * 0.4, r * 0.35, 0, 2 * math.pi)
            cv.set_color(ctx, cv.lighten(col, 0.3), 0.7)
            ctx.fill()
            ctx.restore()
        wrapped(x, y, pebble)
    # Frost specks.
    for i in range(140):
        x, y = rnd(w), rnd(h)
        ctx.new_sub_path()
        ctx.arc(x, y, 0.55, 0, 2 * math.pi)
    ctx.set_source_rgba(0.85, 0.92, 1.0, 0.4)
    ctx.fill()


# ---- backdrop -----------------------------------------------------------------------------

def background_game(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (52, 100, 164)), (0.55, (128, 176, 222)), (1, pal.SKY_LOW)]))
    ctx.fill()
    ctx.arc(w * 0.78, h * 0.8, 120, 0, 2 * math.pi)
    ctx.set_source(cv.radial(w * 0.78, h * 0.8, 0, 120, [(0, (255, 250, 230), 0.75), (0.12, (255, 244, 210), 0.5),
                                                         (1, (255, 255, 255), 0.0)]))
    ctx.fill()
    ctx.arc(w * 0.78, h * 0.8, 13, 0, 2 * math.pi)
    cv.set_color(ctx, (255, 252, 236))
    ctx.fill()
    for cx, cy, s in ((110, 250, 1.0), (330, 280, 0.7), (470, 215, 0.8), (640, 260, 0.6), (230, 190, 0.55)):
        cloud(ctx, cx, cy, s)


def cloud(ctx, cx, cy, s, alpha=0.85):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    for dx, dy, r in ((-34, 0, 16), (-14, 8, 22), (10, 12, 20), (32, 2, 16), (0, -2, 18)):
        ctx.new_sub_path()
        ctx.arc(dx, dy, r, 0, 2 * math.pi)
    ctx.set_source(cv.linear(0, 30, 0, -14, [(0, pal.WHITE, alpha), (1, (214, 228, 244), alpha)]))
    ctx.fill()
    ctx.restore()


def _peak(ctx, x, base, top_y, half, col, snow):
    left = [(x - half, base), (x - half * 0.55, base + (top_y - base) * 0.45), (x - half * 0.2, top_y - 6), (x, top_y)]
    right = [(x, top_y), (x + half * 0.3, top_y - 10), (x + half * 0.6, base + (top_y - base) * 0.35), (x + half, base)]
    cv.polygon(ctx, left + right[1:])
    cv.set_color(ctx, col)
    ctx.fill()
    cv.polygon(ctx, [(x, top_y)] + right[1:] + [(x + half * 0.05, base)])
    cv.set_color(ctx, cv.darken(col, 0.12))
    ctx.fill()
    d = (top_y - base) * 0.38
    cv.polygon(ctx, [(x, top_y), (x + half * 0.3, top_y - 10), (x + half * 0.38, top_y - d), (x + half * 0.15, top_y - d * 0.7),
                     (x, top_y - d * 1.05), (x - half * 0.14, top_y - d * 0.75), (x - half * 0.3, top_y - d), (x - half * 0.2, top_y - 6)])
    cv.set_color(ctx, snow)
    ctx.fill()


def foreground_game_0(c, lang):
    """Far mountains; repeats side by side (drawn twice the size, nearest filtered)."""
    ctx, w = c.ctx, c.w
    # Kept low and pale: drawn twice the size, the range must leave the sky open above it.
    far = [(20, 74, 46), (84, 86, 52), (150, 70, 44), (214, 80, 50)]
    near = [(52, 58, 40), (118, 64, 44), (186, 54, 38), (244, 62, 36)]
    for peaks, col, snow in ((far, (172, 198, 226), (240, 246, 252)), (near, (146, 174, 208), (230, 240, 250))):
        for x, top, half in peaks:
            _wrap(w, x, lambda px: _peak(ctx, px, 0, top, half, col, snow))
    ctx.rectangle(0, 0, w, 14)
    cv.set_color(ctx, (146, 174, 208))
    ctx.fill()


def _pine_silhouette(ctx, x, base, hgt, col):
    wdt = hgt * 0.42
    cv.polygon(ctx, [(x - wdt / 2, base), (x - wdt * 0.2, base + hgt * 0.45), (x - wdt * 0.35, base + hgt * 0.42),
                     (x - wdt * 0.1, base + hgt * 0.78), (x - wdt * 0.2, base + hgt * 0.75), (x, base + hgt),
                     (x + wdt * 0.2, base + hgt * 0.75), (x + wdt * 0.1, base + hgt * 0.78), (x + wdt * 0.35, base + hgt * 0.42),
                     (x + wdt * 0.2, base + hgt * 0.45), (x + wdt / 2, base)])
    cv.set_color(ctx, col)
    ctx.fill()


def _hill_y(x, w):
    # Never below 50: drawn twice the size, the strip must cover the far strip's foot at 96.
    return 68 + 10 * math.sin(2 * math.pi * x / w) + 6 * math.sin(2 * math.pi * 3 * x / w + 1.2)


def foreground_game_1(c, lang):
    """Near snowy hills with forest; repeats side by side."""
    ctx, w = c.ctx, c.w
    # Forest behind the hill line.
    for i in range(22):
        x = (i * 11.7 + (i % 3) * 3) % w
        hgt = 22 + (i * 7) % 15
        _wrap(w, x, lambda px: _pine_silhouette(ctx, px, _hill_y(px, w) - 6, hgt, (66, 104, 132)))
    ctx.move_to(0, 0)
    for i in range(129):
        x = w * i / 128
        ctx.line_to(x, _hill_y(x, w))
    ctx.line_to(w, 0)
    ctx.close_path()
    ctx.set_source(cv.linear(0, 80, 0, 0, [(0, (236, 244, 252)), (0.5, (204, 222, 240)), (1, (164, 192, 222))]))
    ctx.fill()
    # Soft drifts.
    for i in range(6):
        x = i * w / 6 + 14
        _wrap(w, x, lambda px: _drift(ctx, px, _hill_y(px, w) - 16 - (i % 2) * 12))
    # A few nearer trees standing on the hill.
    for i, x in enumerate((30, 96, 104, 170, 226)):
        hgt = 30 + (i * 5) % 12
        _wrap(w, x, lambda px: _pine_silhouette(ctx, px, _hill_y(px, w) - 4, hgt, (52, 88, 112)))


def _drift(ctx, x, y):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1, 0.22)
    ctx.arc(0, 0, 22, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()


# ---- roadside -----------------------------------------------------------------------------

# (kind, width, height) of tree1..tree16; 8..15 also dress the modules.
TREES = [("pine", 40, 72), ("pine", 34, 60), ("fir", 48, 80), ("birch", 34, 70), ("pine", 52, 96),
         ("bush", 36, 26), ("fir", 40, 64), ("pine", 30, 52), ("fir", 56, 92), ("birch", 30, 60),
         ("dead", 36, 56), ("pine", 44, 84), ("bush", 44, 30), ("fir", 36, 58), ("pine", 26, 44),
         ("dead", 30, 46)]


def tree(c, lang, kind):
    ctx, w, h = c.ctx, c.w, c.h
    if kind == "pine" or kind == "fir":
        _trunk(ctx, w / 2, 0, h * 0.2, max(3, w * 0.1))
        tiers = 4 if kind == "pine" else 3
        base = h * 0.12
        for t in range(tiers):
            k = t / tiers
            tw = w * (1 - k * 0.72) * (0.98 if kind == "pine" else 1.0)
            y0 = base + (h - base) * k * 0.82
            y1 = min(h, y0 + (h - base) * (0.42 if kind == "pine" else 0.5))
            col = pal.PINE if kind == "pine" else (44, 96, 84)
            pts = [(w / 2 - tw / 2, y0), (w / 2, y1), (w / 2 + tw / 2, y0)]
            cv.polygon(ctx, pts)
            ctx.set_source(cv.linear(w / 2 - tw / 2, 0, w / 2 + tw / 2, 0, [(0, cv.lighten(col, 0.12)), (0.5, col),
                                                                              (0.5, cv.darken(col, 0.18)), (1, cv.darken(col, 0.25))]))
            ctx.fill()
            # Snow lying on the tier.
            sy = y0 + (y1 - y0) * 0.28
            ctx.move_to(w / 2 - tw / 2 + 1, y0 + 1)
            ctx.curve_to(w / 2 - tw * 0.3, y0 + 4, w / 2 - tw * 0.18, sy, w / 2, sy + 3)
            ctx.curve_to(w / 2 + tw * 0.18, sy, w / 2 + tw * 0.3, y0 + 4, w / 2 + tw / 2 - 1, y0 + 1)
            ctx.curve_to(w / 2 + tw * 0.2, y0 + 2.5, w / 2 - tw * 0.2, y0 + 2.5, w / 2 - tw / 2 + 1, y0 + 1)
            cv.set_color(ctx, pal.SNOW)
            ctx.fill()
        cv.polygon(ctx, [(w / 2 - 3, h - 6), (w / 2, h), (w / 2 + 3, h - 6)])
        cv.set_color(ctx, pal.WHITE)
        ctx.fill()
    elif kind == "birch":
        # A bare winter birch: white trunk, a fan of fine dark twigs tipped with frost.
        _trunk(ctx, w / 2, 0, h * 0.82, 3.6, col=(236, 236, 230), marks=True)
        ctx.set_line_width(1.0)
        for i in range(9):
            y = h * (0.36 + i * 0.05)
            side = -1 if i % 2 else 1
            reach = w * (0.42 - i * 0.025)
            ex, ey = w / 2 + side * reach, y + h * 0.16
            ctx.move_to(w / 2, y)
            ctx.curve_to(w / 2 + side * reach * 0.4, y + h * 0.02, ex - side * 2, ey - h * 0.06, ex, ey)
            cv.set_color(ctx, (84, 74, 70))
            ctx.stroke()
            ctx.new_sub_path()
            ctx.arc(ex, ey, 1.3, 0, 2 * math.pi)
            ctx.new_sub_path()
            ctx.arc(w / 2 + side * reach * 0.55, y + h * 0.06, 1.0, 0, 2 * math.pi)
            cv.set_color(ctx, pal.SNOW)
            ctx.fill()
    elif kind == "dead":
        _trunk(ctx, w / 2, 0, h * 0.9, 4, col=(112, 90, 76))
        cv.set_color(ctx, (112, 90, 76))
        ctx.set_line_width(2.0)
        for side, y, l in ((-1, 0.45, 0.4), (1, 0.6, 0.38), (-1, 0.72, 0.3), (1, 0.82, 0.22)):
            ctx.move_to(w / 2, h * y)
            ctx.line_to(w / 2 + side * w * l, h * (y + 0.16))
            ctx.stroke()
            ctx.move_to(w / 2 + side * w * l * 0.9, h * (y + 0.145))
            ctx.line_to(w / 2 + side * w * l * 0.9, h * (y + 0.145) + 1.6)
            cv.set_color(ctx, pal.SNOW)
            ctx.stroke()
            cv.set_color(ctx, (112, 90, 76))
    else:  # a juniper bush buried in a drift, green showing under the snow
        for dx, dy, r in ((-0.28, 0.3, 0.24), (0.26, 0.32, 0.24), (0, 0.42, 0.3)):
            ctx.new_sub_path()
            ctx.arc(w / 2 + dx * w, h * dy, w * r, 0, 2 * math.pi)
        cv.set_color(ctx, pal.PINE_DARK)
        ctx.fill()
        ctx.move_to(0, h * 0.25)
        ctx.curve_to(w * 0.1, h * 0.8, w * 0.3, h * 1.02, w * 0.5, h * 0.98)
        ctx.curve_to(w * 0.72, h * 1.0, w * 0.9, h * 0.8, w, h * 0.3)
        ctx.curve_to(w * 0.8, h * 0.5, w * 0.65, h * 0.42, w * 0.5, h * 0.55)
        ctx.curve_to(w * 0.35, h * 0.42, w * 0.2, h * 0.5, 0, h * 0.25)
        ctx.set_source(cv.linear(0, h, 0, h * 0.3, [(0, pal.WHITE), (1, pal.SNOW_SHADE)]))
        ctx.fill()
        ctx.rectangle(0, 0, w, h * 0.14)
        ctx.set_source(cv.linear(0, h * 0.14, 0, 0, [(0, pal.SNOW_SHADE), (1, pal.SNOW)]))
        ctx.fill()


def _trunk(ctx, x, y0, y1, wd, col=pal.BARK, marks=False):
    ctx.rectangle(x - wd / 2, y0, wd, y1 - y0)
    cv.set_color(ctx, col)
    ctx.fill()
    if marks:
        cv.set_color(ctx, (60, 56, 56))
        for i in range(int((y1 - y0) / 7)):
            ctx.rectangle(x - wd / 2 + (i % 2) * wd * 0.5, y0 + 4 + i * 7, wd * 0.5, 1.2)
        ctx.fill()


def _post(ctx, x, y0, y1, wd=3.0):
    ctx.rectangle(x - wd / 2, y0, wd, y1 - y0)
    ctx.set_source(cv.linear(x - wd / 2, 0, x + wd / 2, 0, [(0, (200, 206, 214)), (1, (120, 128, 140))]))
    ctx.fill()


def sign(c, lang, kind):
    """Roadside signs; wordless so that no language needs its own picture."""
    ctx, w, h = c.ctx, c.w, c.h
    cx = w / 2
    _post(ctx, cx, 0, h * 0.7)
    top = h - 2
    if kind in (1, 2, 5):
        s = w * 0.46
        tri = [(cx - s, top - s * 1.7), (cx, top), (cx + s, top - s * 1.7)]
        cv.polygon(ctx, tri)
        cv.set_color(ctx, (198, 41, 0))
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        cv.set_color(ctx, pal.WHITE)
        ctx.fill()
        my = top - s * 1.05
        cv.set_color(ctx, pal.INK)
        if kind == 1:
            cv.rounded_rect(ctx, cx - 1.3, my - 4, 2.6, 8, 1.2)
            ctx.fill()
            ctx.arc(cx, my - 7, 1.5, 0, 2 * math.pi)
            ctx.fill()
        elif kind == 2:
            cv.polygon(ctx, [(cx - 8, my - 7), (cx + 8, my - 7), (cx + 8, my + 3)])
            ctx.fill()
        else:
            for dx, dy, r in ((-3, -5, 2.6), (3, -6, 2.0), (1, 0, 2.2), (-5, 2, 1.4)):
                ctx.arc(cx + dx, my + dy, r, 0, 2 * math.pi)
                ctx.fill()
        ctx.move_to(cx - s - 1, top - s * 1.7 + 1.5)
        ctx.line_to(cx + s + 1, top - s * 1.7 + 1.5)
    elif kind == 3:
        cv.rounded_rect(ctx, cx - w * 0.45, top - w * 0.7, w * 0.9, w * 0.7, 3)
        cv.set_color(ctx, (40, 110, 196))
        ctx.fill_preserve()
        cv.set_color(ctx, pal.WHITE)
        ctx.set_line_width(1.5)
        ctx.stroke()
        my = top - w * 0.35
        cv.polygon(ctx, [(cx - 7, my - 2.5), (cx + 1, my - 2.5), (cx + 1, my - 6), (cx + 8, my), (cx + 1, my + 6),
                         (cx + 1, my + 2.5), (cx - 7, my + 2.5)])
        ctx.fill()
    else:
        for i, (y, d) in enumerate(((top - 6, 1), (top - 17, -1))):
            x0, x1 = cx - w * 0.45, cx + w * 0.45
            pts = [(x0, y - 4.5), (x1 - 4, y - 4.5), (x1, y), (x1 - 4, y + 4.5), (x0, y + 4.5)] if d > 0 else \
                [(x0 + 4, y - 4.5), (x1, y - 4.5), (x1, y + 4.5), (x0 + 4, y + 4.5), (x0, y)]
            cv.polygon(ctx, pts)
            cv.set_color(ctx, pal.WOOD if i == 0 else cv.darken(pal.WOOD, 0.15))
            ctx.fill_preserve()
            cv.set_color(ctx, cv.darken(pal.WOOD, 0.5))
            ctx.set_line_width(1)
            ctx.stroke()
        ctx.move_to(cx - w * 0.45, top - 1)
        ctx.line_to(cx + w * 0.4, top - 1)
    cv.set_color(ctx, pal.SNOW)
    ctx.set_line_width(2.2)
    ctx.stroke()


def _striped_post(ctx, x, y0, y1, wd=5):
    ctx.save()
    ctx.rectangle(x - wd / 2, y0, wd, y1 - y0)
    ctx.clip()
    cv.set_color(ctx, pal.WHITE)
    ctx.paint()
    cv.set_color(ctx, pal.MENU_RED)
    y = y0
    while y < y1:
        ctx.rectangle(x - wd / 2, y, wd, 6)
        y += 12
    ctx.fill()
    ctx.restore()
    ctx.rectangle(x - wd / 2, y0, wd, y1 - y0)
    cv.set_color(ctx, pal.NAVY, 0.5)
    ctx.set_line_width(0.8)
    ctx.stroke()


def _banner(ctx, x0, x1, y0, y1, fill):
    cv.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 3)
    ctx.set_source(fill)
    ctx.fill_preserve()
    cv.set_color(ctx, pal.NAVY)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(x0 + 1, y1)
    ctx.curve_to(x0 + (x1 - x0) * 0.3, y1 + 3.5, x0 + (x1 - x0) * 0.7, y1 + 3.5, x1 - 1, y1)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()


def go(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _striped_post(ctx, 5, 0, h - 14)
    _striped_post(ctx, w - 5, 0, h - 14)
    _banner(ctx, 1, w - 1, h - 30, h - 6, cv.linear(0, h, 0, h - 30, [(0, (80, 200, 110)), (1, (30, 140, 70))]))
    y = h - 18
    for dx in (-10, 4):
        cv.polygon(ctx, [(w / 2 + dx, y - 7), (w / 2 + dx + 11, y), (w / 2 + dx, y + 7)])
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()


def _checker(ctx, x0, y0, x1, y1, s):
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    cv.set_color(ctx, pal.WHITE)
    ctx.paint()
    cv.set_color(ctx, pal.INK)
    j = 0
    y = y0
    while y < y1:
        x = x0 + (s if j % 2 else 0)
        while x < x1:
            ctx.rectangle(x, y, s, s)
            x += 2 * s
        y += s
        j += 1
    ctx.fill()
    ctx.restore()


def dest(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _striped_post(ctx, 6, 0, h - 18, 7)
    _striped_post(ctx, w - 6, 0, h - 18, 7)
    _checker(ctx, 2, h - 40, w - 2, h - 12, 7)
    cv.rounded_rect(ctx, 2, h - 40, w - 4, 28, 2)
    cv.set_color(ctx, pal.NAVY)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(3, h - 12)
    ctx.curve_to(w * 0.3, h - 7, w * 0.7, h - 7, w - 3, h - 12)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    for x in (6, w - 6):
        ctx.move_to(x, h - 12)
        ctx.line_to(x, h - 1)
        cv.set_color(ctx, pal.GREY)
        ctx.set_line_width(1.2)
        ctx.stroke()
        cv.polygon(ctx, [(x, h - 1), (x + (10 if x < w / 2 else -10), h - 4), (x, h - 7)])
        cv.set_color(ctx, pal.COIN)
        ctx.fill()


def stop(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _post(ctx, w / 2, 0, h - 14, 4)
    ctx.arc(w / 2, h - 14, 12, 0, 2 * math.pi)
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()
    ctx.arc(w / 2, h - 14, 10.5, 0, 2 * math.pi)
    cv.set_color(ctx, pal.MENU_RED)
    ctx.fill()
    ctx.rectangle(w / 2 - 7, h - 16, 14, 4)
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()
    ctx.move_to(w / 2 - 9, h - 5)
    ctx.curve_to(w / 2 - 4, h - 1.5, w / 2 + 4, h - 1.5, w / 2 + 9, h - 5)
    cv.set_color(ctx, pal.SNOW)
    ctx.set_line_width(2.4)
    ctx.stroke()

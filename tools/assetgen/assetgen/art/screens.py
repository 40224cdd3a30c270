"""Menus, overlays and the shop: backdrops, titles, notices, boards and icons."""
import math

import cairo

from .. import canvas as cv
from .. import palette as pal
from . import hud, objects, vehicles, world
from .buttons import STYLES, pill

TITLE = ("Crag Trek", "峭壁之旅")

# Ground line of the main menu's decorative physics strip, metres from the screen centre.
MENU_GROUND = [(-22.398184, -3.931250), (-11.193153, -3.931250), (-10.603206, -3.946875), (-9.973665, -4.056250),
               (-9.189710, -4.265625), (-8.227581, -4.371875), (-6.881393, -4.465625), (-5.210537, -4.515625),
               (-3.860390, -4.450000), (-2.383544, -4.328125), (-0.954209, -4.150000), (0.190050, -4.065625),
               (1.540197, -4.065625), (3.191256, -4.056250), (4.767087, -4.065625), (6.552765, -4.131250),
               (8.100882, -4.246875), (9.898438, -4.350000), (11.236706, -4.528125), (22.402143, -4.528125)]

NOTICES = {
    "paused": ("PAUSED", "暂停"),
    "congratulations": ("LEVEL COMPLETE!", "恭喜过关！"),
    "gameover_crash": ("TRUCK WRECKED!", "卡车撞毁了！"),
    "gameover_time_isup": ("TIME'S UP!", "时间到！"),
    "goodjob": ("GOOD JOB!", "干得漂亮！"),
    "exitnotice": ("QUIT THE GAME?", "退出游戏？"),
    "adtime": ("ADVERTISEMENT", "即将播放广告"),
}


def _sky(ctx, w, h, top=(52, 100, 164), low=pal.SKY_LOW):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, top), (0.6, (128, 176, 222)), (1, low)]))
    ctx.fill()


def _mountains(ctx, w, base, scale=1.0, col=(150, 180, 214), snow=(236, 244, 252), seed=0):
    """A range of peaks of varied height and width, left to right, overlapping."""
    state = [seed * 7919 + 17]

    def rnd():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (state[0] >> 8) / float(1 << 23)

    x = -30 - 40 * rnd()
    while x < w + 60:
        top = base + (45 + 75 * rnd() ** 1.5) * scale
        half = (45 + 45 * rnd()) * scale
        world._peak(ctx, x, base - 2, top, half, col, snow)
        x += half * (0.9 + 0.8 * rnd())


def _snow_ground(ctx, w, pts):
    ctx.move_to(0, 0)
    for p in pts:
        ctx.line_to(*p)
    ctx.line_to(w, 0)
    ctx.close_path()
    ctx.set_source(cv.linear(0, 40, 0, 0, [(0, pal.SNOW), (1, pal.SNOW_SHADE)]))
    ctx.fill()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(1.5)
    ctx.stroke()


def _scenery(ctx, w, h):
    _sky(ctx, w, h)
    ctx.arc(w * 0.8, h * 0.82, 110, 0, 2 * math.pi)
    ctx.set_source(cv.radial(w * 0.8, h * 0.82, 0, 110, [(0, (255, 250, 230), 0.7), (1, (255, 255, 255), 0.0)]))
    ctx.fill()
    for cx, cy, s in ((90, 270, 0.9), (300, 292, 0.6), (520, 250, 0.75), (660, 290, 0.5)):
        world.cloud(ctx, cx, cy, s)
    _mountains(ctx, w, 70, 1.4, (170, 196, 226), (242, 247, 252), seed=3)
    ctx.rectangle(0, 0, w, 120)
    ctx.set_source(cv.linear(0, 120, 0, 40, [(0, pal.SKY_LOW, 0.0), (1, pal.SKY_LOW, 0.55)]))
    ctx.fill()
    _mountains(ctx, w, 40, 0.85, (124, 156, 196), (228, 240, 250), seed=8)
    for i in range(30):
        x = (i * 29.3) % w
        world._pine_silhouette(ctx, x, 34 + (i * 7) % 10, 26 + (i * 11) % 18, (60, 100, 128))


def background_menu(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _scenery(ctx, w, h)
    pts = [(x * 32 + w / 2, y * 32 + h / 2) for x, y in MENU_GROUND]
    _snow_ground(ctx, w, pts)


def background_level(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _scenery(ctx, w, h)
    _snow_ground(ctx, w, [(0, 40), (w * 0.3, 30), (w * 0.6, 44), (w, 32)])
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, pal.NAVY, 0.35), (1, pal.NAVY, 0.15)]))
    ctx.fill()


def _lettering(ctx, s, cx, cy, size, lang, max_w):
    """Title lettering: a deep red rim, a warm red outline and an icy white face."""
    size = cv.text_path(ctx, s, cx, cy - size * 0.06, size, lang, max_w)
    ctx.set_source_rgba(0.05, 0.1, 0.2, 0.35)
    ctx.set_line_width(size * 0.26)
    ctx.stroke()
    cv.text_path(ctx, s, cx, cy, size, lang)
    cv.set_color(ctx, (110, 20, 0))
    ctx.set_line_width(size * 0.24)
    ctx.stroke_preserve()
    cv.set_color(ctx, pal.MENU_RED)
    ctx.set_line_width(size * 0.14)
    ctx.stroke_preserve()
    ctx.set_source(cv.linear(0, cy + size * 0.4, 0, cy - size * 0.4, [(0, pal.WHITE), (0.55, (236, 246, 255)),
                                                                    (1, (170, 212, 240))]))
    ctx.fill()


def _logo(ctx, w, h, lang, size):
    en, cn = TITLE
    if lang == "cn":
        _lettering(ctx, cn, w / 2, h * 0.58, size * 0.92, "cn", w - 24)
        cv.text(ctx, en.upper(), w / 2, h * 0.12, size * 0.22, pal.NAVY, max_w=w * 0.5, shadow=False)
    else:
        _lettering(ctx, en, w / 2, h * 0.55, size, "en", w - 24)


def main_title(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    # A mountain badge behind the lettering.
    cv.polygon(ctx, [(w * 0.12, h * 0.2), (w * 0.36, h * 0.95), (w * 0.5, h * 0.7), (w * 0.62, h * 0.98),
                     (w * 0.88, h * 0.2)])
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (232, 242, 252), 0.95), (1, (150, 186, 222), 0.95)]))
    ctx.fill()
    cv.polygon(ctx, [(w * 0.3, h * 0.77), (w * 0.36, h * 0.95), (w * 0.42, h * 0.8), (w * 0.38, h * 0.84)])
    cv.polygon(ctx, [(w * 0.56, h * 0.82), (w * 0.62, h * 0.98), (w * 0.69, h * 0.8), (w * 0.63, h * 0.86)])
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()
    _logo(ctx, w, h, lang, h * 0.58)


def default_splash(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _scenery(ctx, w, h)
    a, b = (w * 0.35, 50), (w * 0.62, 78)
    _snow_ground(ctx, w, [(0, 60), a, b, (w, 56)])
    # The truck stands on the slope: both wheels on the ground, tilted with it.
    k = 1.1
    slope = math.atan2(b[1] - a[1], b[0] - a[0])
    x = w * 0.5
    ground = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
    lift = (-vehicles.HUB_Y + vehicles.MODELS[0]["wheel"] / 2) * k
    ctx.save()
    ctx.translate(x - lift * math.sin(slope), ground + lift * math.cos(slope))
    ctx.rotate(slope)
    ctx.scale(k, k)
    vehicles.draw_truck(ctx, vehicles.MODELS[0])
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(sx * vehicles.HUB_X, vehicles.HUB_Y)
        vehicles.draw_wheel(ctx, vehicles.MODELS[0]["wheel"], vehicles.MODELS[0])
        ctx.restore()
    ctx.restore()
    ctx.save()
    ctx.translate(w / 2 - 150, h - 120)
    _logo(ctx, 300, 90, lang, 56)
    ctx.restore()


def mainol(c, lang):
    """The signpost the main buttons hang on (at 95 % of its width) and a drift at its foot."""
    ctx, w, h = c.ctx, c.w, c.h
    px = w * 0.95
    ctx.rectangle(px - 5, 0, 10, h - 6)
    ctx.set_source(cv.linear(px - 5, 0, px + 5, 0, [(0, (150, 104, 62)), (0.5, pal.WOOD), (1, (110, 74, 44))]))
    ctx.fill()
    cv.set_color(ctx, (80, 52, 30))
    ctx.set_line_width(0.8)
    for y in range(10, int(h) - 10, 14):
        ctx.move_to(px - 3, y)
        ctx.line_to(px + 1, y + 4)
    ctx.stroke()
    cv.polygon(ctx, [(px - 9, h - 6), (px, h), (px + 9, h - 6)])
    cv.set_color(ctx, (110, 74, 44))
    ctx.fill()
    ctx.move_to(px - 9, h - 6)
    ctx.curve_to(px - 4, h - 1, px + 4, h - 1, px + 9, h - 6)
    ctx.curve_to(px + 3, h - 8, px - 3, h - 8, px - 9, h - 6)
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    ctx.save()
    ctx.translate(px, 0)
    ctx.scale(1, 0.35)
    ctx.arc(0, 0, 26, 0, math.pi)
    ctx.restore()
    ctx.set_source(cv.linear(0, 10, 0, 0, [(0, pal.SNOW), (1, pal.SNOW_SHADE)]))
    ctx.fill()


def notice(c, lang, key):
    ctx, w, h = c.ctx, c.w, c.h
    if key == "paused":
        # The title plate sits in the top of its picture, clear of the button column below.
        ctx.translate(0, h - 30)
        h = 30
    en, cn = NOTICES[key]
    s = cn if lang == "cn" else en
    warm = key in ("gameover_crash", "gameover_time_isup", "exitnotice")
    cv.rounded_rect(ctx, 4, 4, w - 8, h - 8, h * 0.3)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (40, 66, 104), 0.92), (1, (18, 30, 54), 0.92)]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(12, h - 4)
    ctx.curve_to(w * 0.3, h + 1, w * 0.6, h + 0.5, w * 0.75, h - 4)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    col = (255, 150, 110) if warm else pal.COIN
    size = h * (0.62 if key == "paused" else 0.48)
    cv.text(ctx, s, w / 2, h / 2 - 1, size, col, lang=lang, max_w=w - 36, outline=pal.INK, outline_w=2.2)


STAMP_TILT = 45  # the result overlay turns the stamp this many degrees counter-clockwise


def mission_completed(c, lang):
    """All-levels stamp: a rosette on two ribbon tails with a check mark (wordless, it is not
    localised). Drawn turned the other way, so it stands upright once the overlay tilts it."""
    ctx, w, h = c.ctx, c.w, c.h
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.radians(STAMP_TILT))
    r, cy = w * 0.36, w * 0.07
    for side in (-1, 1):
        cv.polygon(ctx, [(side * r * 0.2, cy - r * 0.5), (side * r * 0.62, cy - r * 0.35),
                         (side * r * 0.58, -h * 0.44), (side * r * 0.4, -h * 0.36),
                         (side * r * 0.12, -h * 0.43)])
        cv.set_color(ctx, cv.darken(pal.MENU_RED, 0.25 if side < 0 else 0.1))
        ctx.fill()
    cv.polygon(ctx, cv.star_points(0, cy, r, r * 0.86, 20))
    cv.set_color(ctx, pal.MENU_RED)
    ctx.fill()
    ctx.arc(0, cy, r * 0.78, 0, 2 * math.pi)
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.move_to(-r * 0.42, cy + r * 0.02)
    ctx.line_to(-r * 0.12, cy - r * 0.3)
    ctx.line_to(r * 0.44, cy + r * 0.34)
    ctx.set_line_width(r * 0.18)
    ctx.stroke()
    for i in range(3):
        cv.polygon(ctx, cv.star_points((i - 1) * r * 0.3, cy + r * 0.54, r * 0.11, r * 0.045))
    cv.set_color(ctx, pal.COIN)
    ctx.fill()


def star(c, lang, yellow):
    ctx, w = c.ctx, c.w
    pts = cv.star_points(w / 2, w / 2 - w * 0.03, w * 0.49, w * 0.22)
    cv.polygon(ctx, pts)
    if yellow:
        ctx.set_source(cv.radial(w * 0.45, w * 0.6, 0, w / 2, [(0, (255, 252, 200)), (0.6, pal.COIN), (1, pal.COIN_DARK)]))
    else:
        ctx.set_source(cv.radial(w * 0.45, w * 0.6, 0, w / 2, [(0, (150, 160, 176)), (1, (84, 94, 112))]))
    ctx.fill_preserve()
    cv.set_color(ctx, (150, 90, 0) if yellow else (50, 58, 74))
    ctx.set_line_width(max(0.8, w * 0.05))
    ctx.stroke()


def levelboard(c, lang, locked):
    ctx, w, h = c.ctx, c.w, c.h
    cv.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
    if locked:
        ctx.set_source(cv.linear(0, h, 0, 0, [(0, (120, 134, 156)), (1, (80, 92, 112))]))
    else:
        ctx.set_source(cv.linear(0, h, 0, 0, [(0, (90, 170, 236)), (1, (32, 90, 168))]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE, 0.95)
    ctx.set_line_width(2)
    ctx.stroke()
    cv.rounded_rect(ctx, 6, h * 0.38, w - 12, h * 0.04, 1)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    ctx.move_to(6, h - 2)
    ctx.curve_to(w * 0.3, h + 3, w * 0.65, h + 2, w - 8, h - 2)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()


def lock(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    ctx.arc(w / 2, h * 0.6, w * 0.3, 0, math.pi)
    cv.set_color(ctx, (200, 208, 220))
    ctx.set_line_width(3.2)
    ctx.stroke()
    cv.rounded_rect(ctx, 2, 1, w - 4, h * 0.55, 3)
    ctx.set_source(cv.linear(0, h * 0.55, 0, 0, [(0, pal.COIN), (1, pal.COIN_DARK)]))
    ctx.fill_preserve()
    cv.set_color(ctx, (130, 80, 0))
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.arc(w / 2, h * 0.32, 2.4, 0, 2 * math.pi)
    ctx.rectangle(w / 2 - 1, h * 0.12, 2, h * 0.2)
    cv.set_color(ctx, (110, 60, 0))
    ctx.fill()


def dot(c, lang, big):
    ctx, w = c.ctx, c.w
    ctx.arc(w / 2, w / 2, w / 2 - 1, 0, 2 * math.pi)
    if big:
        cv.set_color(ctx, (18, 30, 54), 0.6)
        ctx.fill_preserve()
        cv.set_color(ctx, pal.WHITE, 0.9)
        ctx.set_line_width(1.4)
        ctx.stroke()
    else:
        ctx.set_source(cv.radial(w / 2, w / 2, 0, w / 2, [(0, pal.WHITE), (1, pal.COIN)]))
        ctx.fill()


def choose_steer(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    cv.rounded_rect(ctx, 3, 3, w - 6, h - 6, 18)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (40, 66, 104), 0.94), (1, (18, 30, 54), 0.94)]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE, 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.move_to(20, h - 3)
    ctx.curve_to(w * 0.3, h + 3, w * 0.6, h + 2, w * 0.8, h - 3)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    title = "选择操控方式" if lang == "cn" else "CHOOSE STEERING"
    cv.text(ctx, title, w / 2, h - 28, 20, pal.COIN, lang=lang, max_w=w - 40, outline=pal.INK, outline_w=2)
    # Captions under the two buttons (they stand at +-0.65 of the tilt button's width).
    for x, en, cn in ((w / 2 - 97.5, "TILT", "重力感应"), (w / 2 + 97.5, "TOUCH", "触屏按键")):
        cv.text(ctx, cn if lang == "cn" else en, x, 22, 14, pal.WHITE, lang=lang, max_w=130)


def _phone(ctx, cx, cy, angle, buttons):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    cv.rounded_rect(ctx, -48, -26, 96, 52, 9)
    cv.set_color(ctx, (30, 34, 44))
    ctx.fill()
    cv.rounded_rect(ctx, -40, -21, 80, 42, 3)
    ctx.set_source(cv.linear(0, 21, 0, -21, [(0, (128, 176, 222)), (1, (214, 232, 246))]))
    ctx.fill()
    ctx.move_to(-40, -10)
    ctx.curve_to(-15, -4, 10, -14, 40, -6)
    ctx.line_to(40, -21)
    ctx.line_to(-40, -21)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    ctx.save()
    ctx.translate(-4, -1)
    ctx.scale(0.3, 0.3)
    vehicles.draw_truck(ctx, vehicles.MODELS[0])
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(sx * vehicles.HUB_X, vehicles.HUB_Y)
        vehicles.draw_wheel(ctx, 35, vehicles.MODELS[0])
        ctx.restore()
    ctx.restore()
    if buttons:
        for x, y, st in ((-32, -13, "blue"), (-32, 1, "red"), (32, -13, "blue"), (32, 1, "blue")):
            ctx.arc(x, y, 5, 0, 2 * math.pi)
            cv.set_color(ctx, STYLES[st][1])
            ctx.fill_preserve()
            cv.set_color(ctx, pal.WHITE)
            ctx.set_line_width(1)
            ctx.stroke()
    ctx.restore()


def _steer_card(ctx, w, h):
    cv.rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (90, 170, 236)), (1, (32, 90, 168))]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(2.2)
    ctx.stroke()


def choose_steer_tilt(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _steer_card(ctx, w, h)
    _phone(ctx, w / 2, h / 2 - 4, math.radians(-14), False)
    cv.set_color(ctx, pal.COIN)
    ctx.set_line_width(3)
    for side in (-1, 1):
        ctx.arc(w / 2, h / 2 - 4, 62, math.radians(90 + side * 52) - 0.3, math.radians(90 + side * 52) + 0.3)
        ctx.stroke()
    for a, d in ((math.radians(90 + 52) + 0.3, 1), (math.radians(90 - 52) - 0.3, -1)):
        ex, ey = w / 2 + 62 * math.cos(a), h / 2 - 4 + 62 * math.sin(a)
        tx, ty = -math.sin(a) * d, math.cos(a) * d
        nx, ny = math.cos(a), math.sin(a)
        cv.polygon(ctx, [(ex + tx * 8, ey + ty * 8), (ex + nx * 6, ey + ny * 6), (ex - nx * 6, ey - ny * 6)])
        ctx.fill()


def choose_steer_touch(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    _steer_card(ctx, w, h)
    _phone(ctx, w / 2, h / 2 - 4, 0, True)
    # A fingertip on the accelerate button.
    ctx.save()
    ctx.translate(w / 2 - 32, h / 2 - 10)
    ctx.rotate(math.radians(-20))
    cv.rounded_rect(ctx, -6, -34, 12, 34, 6)
    cv.set_color(ctx, (244, 200, 170))
    ctx.fill_preserve()
    cv.set_color(ctx, (160, 110, 90))
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.restore()


def background_wall(c, lang):
    """Showroom interior seen through the frame: back wall, lamps and a turntable."""
    ctx, w, h = c.ctx, c.w, c.h
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (58, 84, 120)), (1, (30, 46, 72))]))
    ctx.fill()
    cv.set_color(ctx, (255, 255, 255), 0.05)
    for x in range(0, int(w), 40):
        ctx.rectangle(x, 50, 20, h)
    ctx.fill()
    for x in (w * 0.25, w * 0.5, w * 0.75):
        cv.polygon(ctx, [(x - 6, h), (x + 6, h), (x + 50, 40), (x - 50, 40)])
        ctx.set_source(cv.linear(0, h, 0, 40, [(0, (255, 250, 220), 0.22), (1, (255, 250, 220), 0.0)]))
        ctx.fill()
        cv.rounded_rect(ctx, x - 8, h - 6, 16, 6, 2)
        cv.set_color(ctx, (220, 226, 236))
        ctx.fill()
    ctx.rectangle(0, 0, w, 44)
    ctx.set_source(cv.linear(0, 44, 0, 0, [(0, (90, 110, 140)), (1, (50, 64, 90))]))
    ctx.fill()
    ctx.save()
    ctx.translate(w / 2, 38)
    ctx.scale(1, 0.16)
    ctx.arc(0, 0, 110, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(cv.radial(w / 2, 38, 0, 110, [(0, (200, 220, 240)), (1, (130, 150, 180))]))
    ctx.fill()


# Opening of the showroom frame, in points from the frame centre.
SHOP_OPENING = (140, -124, 140, 76)  # left, bottom, right, top


def background_shop(c, lang):
    ctx, w, h = c.ctx, c.w, c.h
    cx, cy = w / 2, h / 2
    l, b, r, t = SHOP_OPENING
    ctx.rectangle(0, 0, w, h)
    ctx.rectangle(cx - l, cy + b, l + r, t - b)
    ctx.set_fill_rule(1)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, (70, 100, 140)), (1, (36, 54, 84))]))
    ctx.fill()
    # Wooden cladding lines and snow along the roof and ledges.
    cv.set_color(ctx, (255, 255, 255), 0.06)
    for y in range(0, int(h), 16):
        ctx.rectangle(0, y, w, 1.5)
    ctx.fill()
    ctx.set_fill_rule(0)
    # A stack of spare tyres on each side of the opening, and a frosty window further out.
    for side in (-1, 1):
        x = cx + side * (l + 55)
        for k in range(3):
            ctx.save()
            ctx.translate(x + (k % 2) * 3 * side, 52 + k * 38)
            vehicles.draw_wheel(ctx, 40, vehicles.MODELS[0])
            ctx.restore()
        wx = cx + side * (l + 160)
        cv.rounded_rect(ctx, wx - 34, cy - 10, 68, 80, 6)
        cv.set_color(ctx, (24, 36, 58))
        ctx.fill()
        cv.rounded_rect(ctx, wx - 30, cy - 6, 60, 72, 4)
        ctx.set_source(cv.linear(0, cy + 66, 0, cy - 6, [(0, (120, 170, 220)), (1, (200, 226, 246))]))
        ctx.fill()
        ctx.rectangle(wx - 1.5, cy - 6, 3, 72)
        ctx.rectangle(wx - 30, cy + 28.5, 60, 3)
        cv.set_color(ctx, (24, 36, 58))
        ctx.fill()
        ctx.move_to(wx - 30, cy - 6)
        ctx.curve_to(wx - 10, cy + 2, wx + 10, cy, wx + 30, cy - 6)
        ctx.close_path()
        cv.set_color(ctx, pal.SNOW)
        ctx.fill()
    # Frame around the opening.
    ctx.rectangle(cx - l - 6, cy + b - 6, l + r + 12, t - b + 12)
    ctx.rectangle(cx - l, cy + b, l + r, t - b)
    ctx.set_fill_rule(1)
    ctx.set_source(cv.linear(0, cy + t, 0, cy + b, [(0, (200, 140, 80)), (1, (130, 86, 48))]))
    ctx.fill()
    ctx.set_fill_rule(0)
    ctx.move_to(cx - l - 10, cy + t + 6)
    ctx.curve_to(cx - l * 0.4, cy + t + 14, cx + r * 0.4, cy + t + 12, cx + r + 10, cy + t + 6)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    # Snowy eaves along the top of the screen.
    ctx.move_to(0, h - 8)
    for i in range(37):
        x = w * i / 36
        ctx.line_to(x, h - 8 - (3 if i % 2 else 0) - (i % 5))
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    for i in range(18):
        x = 10 + i * w / 18
        cv.polygon(ctx, [(x - 2, h - 10), (x, h - 18 - (i * 7) % 8), (x + 2, h - 10)])
    cv.set_color(ctx, (220, 238, 255))
    ctx.fill()
    ctx.rectangle(0, 0, w, 30)
    ctx.set_source(cv.linear(0, 30, 0, 0, [(0, pal.SNOW), (1, pal.SNOW_SHADE)]))
    ctx.fill()


def shop_arrow(c, lang, right):
    ctx, w, h = c.ctx, c.w, c.h
    pill(ctx, w, h, "gold", r=10)
    d = 1 if right else -1
    cx, cy = w / 2, h / 2 + 0.6
    cv.polygon(ctx, [(cx - d * 6, cy - 11), (cx + d * 8, cy), (cx - d * 6, cy + 11)])
    cv.set_color(ctx, (90, 46, 0))
    ctx.fill()


def vipcard(c, lang, value):
    ctx, w, h = c.ctx, c.w, c.h
    gold = value == 500
    face = ((255, 236, 130), (214, 150, 0)) if gold else ((226, 234, 246), (140, 156, 180))
    cv.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
    ctx.set_source(cv.linear(0, h, w, 0, [(0, face[0]), (1, face[1])]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(2.2)
    ctx.stroke()
    # Shield with the protection value it gives.
    sx, sy = w * 0.3, h / 2
    ctx.move_to(sx, sy + 30)
    ctx.curve_to(sx + 14, sy + 26, sx + 22, sy + 26, sx + 24, sy + 24)
    ctx.curve_to(sx + 24, sy - 6, sx + 14, sy - 22, sx, sy - 32)
    ctx.curve_to(sx - 14, sy - 22, sx - 24, sy - 6, sx - 24, sy + 24)
    ctx.curve_to(sx - 22, sy + 26, sx - 14, sy + 26, sx, sy + 30)
    ctx.set_source(cv.linear(0, sy + 30, 0, sy - 32, [(0, (80, 156, 226)), (1, (24, 60, 130))]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE)
    ctx.set_line_width(2.2)
    ctx.stroke()
    objects.snowflake(ctx, sx, sy, 14, pal.WHITE, 2.0)
    cv.text(ctx, str(value), w * 0.68, h * 0.5, 32, pal.WHITE, max_w=w * 0.5, outline=(30, 40, 60), outline_w=3)
    for i in range(3 if gold else 2):
        cv.polygon(ctx, cv.star_points(w * 0.68 + (i - (1 if gold else 0.5)) * 16, h * 0.2, 6, 2.6))
    cv.set_color(ctx, pal.MENU_RED if gold else (40, 110, 196))
    ctx.fill()


def sound_button(c, lang, on):
    ctx = c.ctx
    ctx.scale(c.w / 30, c.h / 30)
    w = h = 30
    hud._round_button(ctx, w, "blue" if on else "grey")
    cx, cy = w / 2 - 2, h / 2
    cv.polygon(ctx, [(cx - 7, cy - 3.5), (cx - 3, cy - 3.5), (cx + 3, cy - 8), (cx + 3, cy + 8), (cx - 3, cy + 3.5),
                     (cx - 7, cy + 3.5)])
    cv.set_color(ctx, pal.WHITE)
    ctx.fill()
    ctx.set_line_width(1.6)
    if on:
        for r in (5, 9):
            ctx.arc(cx + 3, cy, r, -0.7, 0.7)
            ctx.stroke()
    else:
        ctx.move_to(cx + 6, cy - 4)
        ctx.line_to(cx + 12, cy + 4)
        ctx.move_to(cx + 12, cy - 4)
        ctx.line_to(cx + 6, cy + 4)
        cv.set_color(ctx, (255, 120, 90))
        ctx.stroke()


def social(c, lang, kind):
    """Share-page buttons with our own plain marks, not the networks' logos: a bold letter f
    for the maker's page and a small bird for following it."""
    ctx = c.ctx
    ctx.scale(c.w / 30, c.h / 30)
    w = h = 30
    hud._round_button(ctx, w, "blue")
    cx, cy = w / 2, h / 2
    cv.set_color(ctx, pal.WHITE)
    if kind == "page":
        ctx.set_line_width(3.6)
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
        ctx.move_to(cx + 5.5, cy + 7)
        ctx.curve_to(cx + 2, cy + 8.5, cx - 1.5, cy + 7.5, cx - 1.5, cy + 3)
        ctx.line_to(cx - 1.5, cy - 9)
        ctx.stroke()
        ctx.rectangle(cx - 6, cy - 1.3, 10.5, 3.2)
        ctx.fill()
    else:
        ctx.move_to(cx + 8.5, cy + 3.5)
        ctx.line_to(cx + 5, cy + 2)
        ctx.curve_to(cx + 4, cy - 5, cx - 4, cy - 8, cx - 9, cy - 4)
        ctx.curve_to(cx - 5, cy - 3, cx - 3, cy - 1, cx - 2, cy + 1)
        ctx.curve_to(cx - 6, cy + 2, cx - 8, cy + 5, cx - 9, cy + 8)
        ctx.curve_to(cx - 5, cy + 6, cx - 1, cy + 5, cx + 1, cy + 5)
        ctx.curve_to(cx + 2, cy + 8, cx + 5, cy + 8, cx + 6, cy + 5.5)
        ctx.close_path()
        ctx.fill()
        ctx.arc(cx + 3.8, cy + 5, 0.9, 0, 2 * math.pi)
        cv.set_color(ctx, pal.NAVY)
        ctx.fill()

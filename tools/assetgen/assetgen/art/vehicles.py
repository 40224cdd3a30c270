"""Trucks, wheels and their shop pictures, drawn over the chassis geometry in metres."""
import math

from .. import canvas as cv
from .. import palette as pal

PPM = 32.0  # points per metre
TRUCK_SIZE = (104, 64)
SHOP_SIZE = (200, 120)
HUB_X, HUB_Y = 1.125 * PPM, -0.625 * PPM
# The tail lamp sits above the largest rear arch; the brake glow sprite is centred 22
# points above the picture's lower edge at its rear end and carries its light up to here.
TAIL_LAMP = (-48.3, 4.1)
GLOW_CENTRE = (-TRUCK_SIZE[0] / 2, 22 - TRUCK_SIZE[1] / 2)

CAB = [(-1.30625, 0.909375), (-1.55625, 0.253125), (0.30625, 0.2625), (0.06875, 0.95)]
BED = [(-1.540625, 0.246875), (-1.55, -0.33125), (-0.515625, -0.53125), (0.421875, -0.521875),
       (1.54375, -0.303125), (1.403125, 0.246875)]

# One row per model: body colour, trim colour, rim colour, wheel width (points), cab style,
# decoration and add-on parts that change the silhouette. Wheel radius grows with the price tier, from about 0.55 m to 0.70 m.
MODELS = [
    dict(body=(198, 41, 0), trim=(250, 250, 250), rim=(220, 224, 230), wheel=35, cab="classic", deco="stripe", extras=""),
    dict(body=(40, 110, 196), trim=(255, 226, 4), rim=(255, 226, 4), wheel=37, cab="rack", deco="none", extras="spare"),
    dict(body=(92, 112, 60), trim=(196, 180, 130), rim=(60, 64, 52), wheel=37, cab="canvas", deco="star", extras="bullbar"),
    dict(body=(255, 200, 20), trim=(30, 30, 30), rim=(40, 40, 44), wheel=38, cab="classic", deco="checker", extras="taxi"),
    dict(body=(236, 242, 250), trim=(40, 110, 196), rim=(40, 110, 196), wheel=39, cab="rally", deco="number", number="5", extras="spoiler scoop"),
    dict(body=(250, 120, 20), trim=(40, 40, 44), rim=(250, 250, 250), wheel=39, cab="beacon", deco="hazard", extras="plow"),
    dict(body=(44, 46, 54), trim=(252, 143, 5), rim=(252, 143, 5), wheel=40, cab="rollbar", deco="flames", extras="exhaust"),
    dict(body=(120, 64, 170), trim=(230, 210, 255), rim=(230, 210, 255), wheel=40, cab="van", deco="stripe", extras="ladder"),
    dict(body=(20, 150, 150), trim=(250, 250, 250), rim=(250, 250, 250), wheel=41, cab="lightbar", deco="cross", extras="bullbar"),
    dict(body=(226, 60, 140), trim=(255, 240, 250), rim=(255, 255, 255), wheel=41, cab="sport", deco="stripe", extras="spoiler"),
    dict(body=(120, 130, 90), trim=(70, 80, 50), rim=(50, 52, 44), wheel=42, cab="rack", deco="camo", extras="snorkel spare"),
    dict(body=(24, 40, 90), trim=(250, 250, 250), rim=(200, 206, 220), wheel=42, cab="lightbar", deco="band", extras="bullbar"),
    dict(body=(214, 170, 40), trim=(120, 80, 10), rim=(255, 236, 150), wheel=43, cab="sport", deco="pin", extras="pipes"),
    dict(body=(140, 210, 40), trim=(20, 40, 20), rim=(20, 24, 20), wheel=43, cab="rally", deco="number", number="14", extras="scoop spoiler"),
    dict(body=(180, 196, 214), trim=(60, 200, 255), rim=(60, 200, 255), wheel=44, cab="sport", deco="glow", extras="fin"),
    dict(body=(150, 16, 24), trim=(20, 20, 24), rim=(255, 226, 4), wheel=45, cab="rollbar", deco="spikes", extras="exhaust bullbar"),
]

TRUCK_NAMES = ["truck.png"] + [f"truck{i}.png" for i in range(2, 17)]
WHEEL_NAMES = ["wheel.png"] + [f"wheel{i}.png" for i in range(2, 17)]
SHOP_NAMES = ["truck_shop.png"] + [f"truck{i}_shop.png" for i in range(2, 17)]


def _pts(poly):
    return [(x * PPM, y * PPM) for x, y in poly]


def _body_paths(ctx, m):
    cv.polygon(ctx, _pts(BED))


def _cab_path(ctx, m):
    c = _pts(CAB)
    if m["cab"] == "canvas":
        # Soft top: a rounded hood over the same footprint.
        ctx.move_to(*c[1])
        ctx.line_to(c[1][0] + 2, c[0][1] - 6)
        ctx.curve_to(c[0][0], c[0][1] + 2, c[3][0] - 6, c[3][1] + 1, c[3][0], c[3][1] - 4)
        ctx.line_to(*c[2])
        ctx.close_path()
    elif m["cab"] == "sport":
        ctx.move_to(*c[1])
        ctx.line_to(c[0][0], c[0][1] - 3)
        ctx.curve_to(c[0][0] + 14, c[0][1] + 1, c[3][0] - 10, c[3][1] + 1, c[3][0], c[3][1] - 4)
        ctx.line_to(*c[2])
        ctx.close_path()
    else:
        cv.polygon(ctx, c)


def _window_path(ctx, m):
    # Side glass inside the cab: rear quarter and door window.
    top = 26.5 if m["cab"] not in ("sport", "canvas") else 24.5
    ctx.move_to(-38.5, 12.5)
    ctx.line_to(-36.0, top)
    ctx.line_to(-1.0, top + 0.4)
    ctx.line_to(5.2, 12.5)
    ctx.close_path()


def _arches(ctx, m):
    r = m["wheel"] / 2 + 2.2
    for sx in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(sx * HUB_X, HUB_Y, r, 0, 2 * math.pi)


def draw_truck(ctx, m):
    body, trim = m["body"], m["trim"]
    ink = cv.darken(body, 0.72)
    extras = m["extras"].split()
    # Lower body with its wheel arches cut out.
    ctx.save()
    _body_paths(ctx, m)
    ctx.clip()
    ctx.rectangle(-60, -40, 120, 80)
    _arches(ctx, m)
    ctx.set_fill_rule(1)  # even-odd: the arches become holes
    ctx.clip()
    ctx.set_fill_rule(0)
    _body_paths(ctx, m)
    ctx.set_source(cv.linear(0, 8, 0, -18, [(0, cv.lighten(body, 0.25)), (0.55, body), (1, cv.darken(body, 0.3))]))
    ctx.fill()
    _decorate_body(ctx, m)
    # Bumper ends, trimmed by the arches like the rest of the lower body.
    cv.set_color(ctx, (60, 64, 72))
    ctx.rectangle(45.5, -20, 8, 14)
    ctx.rectangle(-53, -20, 6, 16)
    ctx.fill()
    # Dark inner arch rim.
    for sx in (-1, 1):
        ctx.arc(sx * HUB_X, HUB_Y, m["wheel"] / 2 + 4.5, 0, 2 * math.pi)
        cv.set_color(ctx, cv.darken(body, 0.55))
        ctx.set_line_width(4.6)
        ctx.stroke()
    ctx.restore()

    # Cab.
    _cab_path(ctx, m)
    ctx.set_source(cv.linear(0, 30, 0, 8, [(0, cv.lighten(body, 0.3)), (1, cv.darken(body, 0.08))]))
    ctx.fill_preserve()
    cv.set_color(ctx, ink)
    ctx.set_line_width(1.3)
    ctx.stroke()
    _window_path(ctx, m)
    ctx.set_source(cv.linear(-30, 27, -10, 12, [(0, (210, 236, 252)), (0.5, (120, 176, 220)), (1, (70, 110, 160))]))
    ctx.fill_preserve()
    cv.set_color(ctx, cv.darken(body, 0.6))
    ctx.set_line_width(1.0)
    ctx.stroke()
    # Glare and pillar.
    ctx.save()
    _window_path(ctx, m)
    ctx.clip()
    ctx.move_to(-30, 12)
    ctx.line_to(-22, 28)
    ctx.line_to(-17, 28)
    ctx.line_to(-25, 12)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    ctx.restore()
    cv.set_color(ctx, cv.darken(body, 0.15))
    ctx.rectangle(-16.5, 12.3, 3.2, 15)
    ctx.fill()
    _decorate_cab(ctx, m)

    # Outline: the body edge outside the arches, and the arch lips inside the body.
    cv.set_color(ctx, ink)
    ctx.set_line_width(1.3)
    ctx.save()
    ctx.rectangle(-60, -40, 120, 80)
    _arches(ctx, m)
    ctx.set_fill_rule(1)
    ctx.clip()
    _body_paths(ctx, m)
    ctx.stroke()
    ctx.restore()
    ctx.save()
    _body_paths(ctx, m)
    ctx.clip()
    _arches(ctx, m)
    ctx.stroke()
    ctx.restore()

    # Door seam, handle, lights.
    cv.set_color(ctx, cv.darken(body, 0.35))
    ctx.set_line_width(0.8)
    ctx.move_to(-15, 11)
    ctx.line_to(-15, -8)
    ctx.stroke()
    ctx.move_to(6, 6)
    ctx.line_to(6, -12)
    ctx.stroke()
    cv.rounded_rect(ctx, -11.5, 3, 5, 1.8, 0.9)
    cv.set_color(ctx, trim)
    ctx.fill()
    # Headlight and tail lamp; the brake glow is placed over the lamp, 22 points above the
    # picture's lower edge at its rear end.
    ctx.set_source(cv.radial(46.5, 2.5, 0, 3.2, [(0, (255, 255, 230)), (1, (255, 214, 90))]))
    cv.rounded_rect(ctx, 44.3, 0, 4.4, 5, 1.5)
    ctx.fill()
    cv.set_color(ctx, (230, 30, 30))
    cv.rounded_rect(ctx, TAIL_LAMP[0] - 1.6, TAIL_LAMP[1] - 2.6, 3.2, 5.2, 1.2)
    ctx.fill()
    _extras(ctx, m, extras)
    # Snow dusting on the hood and roof.
    cv.set_color(ctx, pal.SNOW, 0.9)
    ctx.move_to(12, 8.3)
    ctx.curve_to(20, 10.4, 32, 10.0, 43, 8.2)
    ctx.line_to(12, 8.3)
    ctx.fill()


def _chrome(ctx, x0, y0, x1, y1):
    return cv.linear(x0, y0, x1, y1, [(0, (236, 240, 246)), (0.5, (150, 158, 170)), (1, (90, 96, 108))])


def _extras(ctx, m, extras):
    steel = (70, 74, 82)
    if "bullbar" in extras:
        ctx.set_line_width(2.2)
        cv.set_color(ctx, steel)
        ctx.move_to(47, -12)
        ctx.line_to(53, -10)
        ctx.line_to(53, 6)
        ctx.line_to(46, 8)
        ctx.stroke()
        ctx.move_to(49, -11)
        ctx.line_to(49, 7)
        ctx.stroke()
    if "taxi" in extras:
        cv.rounded_rect(ctx, -26, 29.5, 14, 4.5, 1.5)
        cv.set_color(ctx, pal.COIN)
        ctx.fill_preserve()
        cv.set_color(ctx, (40, 40, 40))
        ctx.set_line_width(0.8)
        ctx.stroke()
    if "spoiler" in extras:
        cv.set_color(ctx, cv.darken(m["body"], 0.3))
        ctx.rectangle(-44, 29, 1.6, 4)
        ctx.fill()
        cv.polygon(ctx, [(-52, 33), (-36, 34), (-36, 36), (-51, 35.5)])
        cv.set_color(ctx, m["trim"])
        ctx.fill()
    if "scoop" in extras:
        cv.polygon(ctx, [(20, 8), (23, 12), (33, 12), (34, 8)])
        cv.set_color(ctx, (40, 42, 48))
        ctx.fill()
    if "plow" in extras:
        ctx.move_to(47, -14)
        ctx.curve_to(52, -10, 55, -2, 53, 5)
        ctx.line_to(49, 4)
        ctx.curve_to(50, -2, 48, -8, 45, -11)
        ctx.close_path()
        ctx.set_source(_chrome(ctx, 45, 5, 55, -14))
        ctx.fill_preserve()
        cv.set_color(ctx, (60, 60, 66))
        ctx.set_line_width(0.8)
        ctx.stroke()
    if "exhaust" in extras:
        ctx.rectangle(11.5, 8, 3, 24)
        ctx.set_source(_chrome(ctx, 11.5, 0, 14.5, 0))
        ctx.fill()
        ctx.rectangle(11, 31, 4, 2)
        cv.set_color(ctx, (30, 30, 30))
        ctx.fill()
    if "spare" in extras:
        cv.rounded_rect(ctx, -36, 30.6, 22, 5, 2.5)
        cv.set_color(ctx, (34, 36, 42))
        ctx.fill()
        cv.rounded_rect(ctx, -31, 31.6, 12, 3, 1.5)
        cv.set_color(ctx, m["rim"])
        ctx.fill()
    if "ladder" in extras:
        cv.set_color(ctx, (200, 206, 216))
        ctx.set_line_width(1.1)
        ctx.move_to(-44, 31.5)
        ctx.line_to(-2, 32)
        ctx.move_to(-44, 34)
        ctx.line_to(-2, 34.5)
        ctx.stroke()
        for x in range(-42, -2, 5):
            ctx.move_to(x, 31.5)
            ctx.line_to(x, 34.2)
        ctx.stroke()
    if "snorkel" in extras:
        ctx.set_line_width(2.4)
        cv.set_color(ctx, (40, 42, 48))
        ctx.move_to(9, 6)
        ctx.line_to(9, 10)
        ctx.line_to(5, 31)
        ctx.line_to(1, 33)
        ctx.stroke()
    if "pipes" in extras:
        cv.rounded_rect(ctx, -20, -16, 44, 3, 1.5)
        ctx.set_source(_chrome(ctx, 0, -13, 0, -16))
        ctx.fill()
    if "fin" in extras:
        cv.polygon(ctx, [(-44, 28), (-36, 36), (-30, 36), (-34, 28)])
        cv.set_color(ctx, m["trim"])
        ctx.fill()


def _decorate_body(ctx, m):
    d, trim = m["deco"], m["trim"]
    cv.set_color(ctx, trim)
    if d == "stripe":
        ctx.rectangle(-52, -4.5, 104, 3.2)
        ctx.fill()
    elif d == "checker":
        for i in range(26):
            for j in range(2):
                if (i + j) % 2 == 0:
                    ctx.rectangle(-52 + i * 4, -5 + j * 3, 4, 3)
        ctx.fill()
    elif d == "number":
        ctx.arc(-5, -3, 6.5, 0, 2 * math.pi)
        ctx.fill()
        cv.text(ctx, m.get("number", "7"), -5, -3, 8, cv.darken(m["body"], 0.6), shadow=False)
        cv.set_color(ctx, trim)
        ctx.rectangle(8, -2, 40, 2.2)
        ctx.rectangle(-50, -2, 32, 2.2)
        ctx.fill()
    elif d == "hazard":
        ctx.save()
        ctx.rectangle(-52, -14, 104, 5)
        ctx.clip()
        for i in range(-4, 30):
            cv.polygon(ctx, [(i * 6, -14), (i * 6 + 3, -14), (i * 6 + 8, -9), (i * 6 + 5, -9)])
        ctx.fill()
        ctx.restore()
    elif d == "flames":
        for i, x in enumerate((20, 28, 36)):
            ctx.move_to(x - 12, -6)
            ctx.curve_to(x - 6, 4 + i, x, -1, x + 6, 6 - i)
            ctx.curve_to(x + 2, -2, x - 2, -5, x - 12, -6)
        cv.set_color(ctx, pal.ORANGE)
        ctx.fill()
        for i, x in enumerate((22, 30)):
            ctx.move_to(x - 8, -6)
            ctx.curve_to(x - 4, 1, x, -2, x + 3, 2)
            ctx.curve_to(x, -4, x - 3, -5, x - 8, -6)
        cv.set_color(ctx, pal.COIN)
        ctx.fill()
    elif d == "star":
        cv.polygon(ctx, cv.star_points(-28, -3, 5.5, 2.3))
        ctx.fill()
    elif d == "cross":
        ctx.rectangle(-31, -7, 10, 3)
        ctx.rectangle(-27.5, -10.5, 3, 10)
        cv.set_color(ctx, (230, 40, 40))
        ctx.fill()
        cv.set_color(ctx, trim)
        ctx.rectangle(-52, -13, 104, 2)
        ctx.fill()
    elif d == "camo":
        cv.set_color(ctx, trim, 0.9)
        for x, y, r in ((-40, -2, 4), (-22, -10, 5), (-5, 2, 4), (14, -8, 5), (32, 0, 4), (44, -6, 3)):
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.fill()
        cv.set_color(ctx, (60, 50, 36), 0.8)
        for x, y, r in ((-32, -8, 3), (-12, -3, 3), (6, -12, 3), (24, 3, 3)):
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.fill()
    elif d == "band":
        ctx.rectangle(-52, -8, 104, 9)
        ctx.fill()
        cv.set_color(ctx, (30, 120, 230))
        ctx.rectangle(-52, -8, 104, 2)
        ctx.fill()
    elif d == "pin":
        ctx.set_line_width(1.0)
        ctx.move_to(-48, 0)
        ctx.curve_to(-20, -2, 10, 2, 44, -1)
        ctx.stroke()
        ctx.move_to(-48, -3)
        ctx.curve_to(-20, -5, 10, -1, 44, -4)
        ctx.stroke()
    elif d == "glow":
        ctx.set_line_width(1.6)
        ctx.move_to(-50, -7)
        ctx.line_to(-18, -7)
        ctx.line_to(-12, -1)
        ctx.line_to(46, -1)
        ctx.stroke()
    elif d == "spikes":
        cv.set_color(ctx, (230, 232, 236))
        for x in range(-44, 44, 8):
            cv.polygon(ctx, [(x, 7.6), (x + 3, 7.6), (x + 1.5, 11.5)])
        ctx.fill()
        cv.set_color(ctx, trim)
        ctx.rectangle(-52, -6, 104, 4)
        ctx.fill()


def _decorate_cab(ctx, m):
    cab, trim = m["cab"], m["trim"]
    if cab == "rack":
        cv.set_color(ctx, (50, 54, 60))
        ctx.rectangle(-40, 30.4, 40, 1.6)
        ctx.fill()
        for x in (-38, -26, -14, -3):
            ctx.rectangle(x, 28.6, 1.4, 2)
        ctx.fill()
        cv.set_color(ctx, pal.SNOW)
        cv.rounded_rect(ctx, -36, 31.6, 30, 1.8, 0.9)
        ctx.fill()
    elif cab == "rollbar":
        cv.set_color(ctx, (60, 60, 66))
        ctx.set_line_width(2.2)
        ctx.move_to(-44, 9)
        ctx.line_to(-40, 30.5)
        ctx.line_to(1.5, 31)
        ctx.stroke()
        cv.set_color(ctx, trim)
        for x in (-30, -20, -10):
            ctx.arc(x, 31.2, 1.0, 0, 2 * math.pi)
            ctx.fill()
    elif cab == "beacon":
        ctx.set_source(cv.radial(-18, 31, 0, 3.2, [(0, (255, 240, 120)), (1, (252, 143, 5))]))
        cv.rounded_rect(ctx, -21, 29.2, 6, 3.2, 1.4)
        ctx.fill()
    elif cab == "lightbar":
        cv.rounded_rect(ctx, -30, 29.4, 9, 2.8, 1.2)
        cv.set_color(ctx, (230, 40, 40))
        ctx.fill()
        cv.rounded_rect(ctx, -21, 29.4, 9, 2.8, 1.2)
        cv.set_color(ctx, (40, 110, 240))
        ctx.fill()
    elif cab == "rally":
        cv.set_color(ctx, m["trim"])
        ctx.rectangle(-41, 20, 1.5, 1.5)
        cv.polygon(ctx, [(-49.5, 9), (-46.2, 9), (-41.8, 26), (-44.6, 26)])
        ctx.fill()
    elif cab == "van":
        cv.set_color(ctx, m["trim"], 0.9)
        cv.rounded_rect(ctx, -46, 14, 6, 10, 1.5)
        ctx.fill()
    elif cab == "canvas":
        cv.set_color(ctx, cv.darken(m["body"], 0.3))
        ctx.set_line_width(0.8)
        for x in (-30, -18):
            ctx.move_to(x, 12.5)
            ctx.line_to(x + 1, 28.5)
            ctx.stroke()
    # Roof snow.
    cv.set_color(ctx, pal.SNOW)
    top = 30.2 if cab not in ("sport", "canvas") else 28.0
    if cab != "rack":
        ctx.move_to(-39, top - 0.6)
        ctx.curve_to(-30, top + 2.6, -10, top + 2.4, 0.5, top - 0.2)
        ctx.close_path()
        ctx.fill()


def draw_wheel(ctx, w, m):
    r = w / 2
    tire = (34, 36, 42)
    # Tread blocks round the rim make the spin readable.
    n = 14
    cv.set_color(ctx, tire)
    for i in range(n):
        a = 2 * math.pi * i / n
        ctx.save()
        ctx.rotate(a)
        cv.rounded_rect(ctx, r - 2.6, -1.7, 2.6, 3.4, 0.8)
        ctx.restore()
    ctx.fill()
    ctx.arc(0, 0, r - 1.6, 0, 2 * math.pi)
    ctx.set_source(cv.radial(0, 0, r * 0.5, r - 1.6, [(0, (62, 66, 74)), (1, tire)]))
    ctx.fill()
    rim_r = r * 0.56
    ctx.arc(0, 0, rim_r, 0, 2 * math.pi)
    ctx.set_source(cv.radial(-rim_r * 0.3, rim_r * 0.3, 0, rim_r, [(0, cv.lighten(m["rim"], 0.45)), (1, cv.darken(m["rim"], 0.25))]))
    ctx.fill()
    cv.set_color(ctx, cv.darken(m["rim"], 0.55))
    for i in range(5):
        ctx.save()
        ctx.rotate(2 * math.pi * i / 5)
        cv.rounded_rect(ctx, rim_r * 0.32, -rim_r * 0.13, rim_r * 0.5, rim_r * 0.26, rim_r * 0.1)
        ctx.restore()
    ctx.fill()
    ctx.arc(0, 0, rim_r * 0.26, 0, 2 * math.pi)
    cv.set_color(ctx, cv.lighten(m["rim"], 0.2))
    ctx.fill_preserve()
    cv.set_color(ctx, cv.darken(m["rim"], 0.6))
    ctx.set_line_width(0.7)
    ctx.stroke()
    # A touch of snow stuck in the tread.
    cv.set_color(ctx, pal.SNOW, 0.7)
    ctx.arc(0, 0, r - 1.0, math.radians(200), math.radians(250))
    ctx.set_line_width(1.2)
    ctx.stroke()


def truck(c, lang, model):
    ctx = c.ctx
    ctx.translate(c.w / 2, c.h / 2)
    draw_truck(ctx, MODELS[model])


def wheel(c, lang, model):
    ctx = c.ctx
    ctx.translate(c.w / 2, c.h / 2)
    draw_wheel(ctx, c.w, MODELS[model])


def shop(c, lang, model):
    m = MODELS[model]
    ctx = c.ctx
    k = 1.55
    r = m["wheel"] / 2
    cy = 4 + (20 + r) * k
    ctx.save()
    ctx.translate(c.w / 2, 5)
    ctx.scale(1, 0.18)
    ctx.arc(0, 0, 82, 0, 2 * math.pi)
    ctx.set_source(cv.radial(0, 0, 0, 82, [(0, (0, 0, 0), 0.45), (1, (0, 0, 0), 0.0)]))
    ctx.fill()
    ctx.restore()
    ctx.translate(c.w / 2, cy)
    ctx.scale(k, k)
    draw_truck(ctx, m)
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(sx * HUB_X, HUB_Y)
        ctx.rotate(sx * 0.4)
        draw_wheel(ctx, m["wheel"], m)
        ctx.restore()


def progress_truck(c, lang):
    ctx = c.ctx
    ctx.translate(c.w / 2, c.h / 2 + 1)
    ctx.scale(0.2, 0.2)
    m = dict(MODELS[0])
    draw_truck(ctx, m)
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(sx * HUB_X, HUB_Y)
        draw_wheel(ctx, 35, m)
        ctx.restore()


def rearlight(c, lang):
    """Brake glow, positioned by the truck at its centre: the light itself sits on the lamp."""
    ctx = c.ctx
    x = c.w / 2 + TAIL_LAMP[0] - GLOW_CENTRE[0]
    y = c.h / 2 + TAIL_LAMP[1] - GLOW_CENTRE[1]
    r = min(c.h - y, 9.0)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source(cv.radial(x, y, 0, r, [(0, (255, 250, 240)), (0.25, (255, 60, 40)), (1, (255, 0, 0), 0.0)]))
    ctx.fill()

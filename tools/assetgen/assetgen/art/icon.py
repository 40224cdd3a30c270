"""The game's icon: truck 1 climbing a snowy hill under the mountains, on a rounded tile."""
import math

from .. import canvas as cv
from .. import palette as pal
from . import vehicles
from .world import _peak

SIZE = 64  # points; every icon size is this drawing scaled


def _hill_y(x):
    return 8 + 16 * (x / SIZE) ** 1.4


def app_icon(c, lang):
    ctx = c.ctx
    s = SIZE
    cv.rounded_rect(ctx, 1, 1, s - 2, s - 2, 12)
    ctx.save()
    ctx.clip()
    ctx.rectangle(0, 0, s, s)
    ctx.set_source(cv.linear(0, s, 0, 0, [(0, pal.SKY_TOP), (0.7, (128, 176, 222)), (1, pal.SKY_LOW)]))
    ctx.fill()
    ctx.arc(48, 50, 6, 0, 2 * math.pi)
    cv.set_color(ctx, (255, 250, 230), 0.9)
    ctx.fill()
    for x, top, half, col, snow in ((18, 46, 20, (172, 198, 226), (240, 246, 252)),
                                    (44, 40, 18, (146, 174, 208), (230, 240, 250))):
        _peak(ctx, x, 10, top, half, col, snow)
    # The hill the truck climbs: a snow slope rising to the right.
    ctx.move_to(0, 0)
    for i in range(33):
        x = s * i / 32
        ctx.line_to(x, _hill_y(x))
    ctx.line_to(s, 0)
    ctx.close_path()
    ctx.set_source(cv.linear(0, 26, 0, 0, [(0, pal.SNOW), (0.6, pal.SNOW_SHADE), (1, (164, 192, 222))]))
    ctx.fill()
    # Truck 1 at half size, tilted to the slope under it, wheels on the snow.
    m = vehicles.MODELS[0]
    x, k = 32, 0.48
    slope = math.atan2(_hill_y(x + 16) - _hill_y(x - 16), 32)
    cos, sin = math.cos(slope), math.sin(slope)
    y = 0
    for sx in (-1, 1):
        hx, hy = sx * vehicles.HUB_X * k, vehicles.HUB_Y * k
        hub_x, hub_y = x + hx * cos - hy * sin, hx * sin + hy * cos
        y = max(y, _hill_y(hub_x) + m["wheel"] / 2 * k - hub_y)
    ctx.translate(x, y)
    ctx.rotate(slope)
    ctx.scale(k, k)
    vehicles.draw_truck(ctx, m)
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(sx * vehicles.HUB_X, vehicles.HUB_Y)
        vehicles.draw_wheel(ctx, m["wheel"], m)
        ctx.restore()
    ctx.restore()
    # A thin rim keeps the tile readable on light and dark panels alike.
    cv.rounded_rect(ctx, 1.5, 1.5, s - 3, s - 3, 11.5)
    cv.set_color(ctx, pal.NAVY, 0.55)
    ctx.set_line_width(1.0)
    ctx.stroke()

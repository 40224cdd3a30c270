"""Vector drawing on cairo at a given content scale, saved as byte-stable PNG."""
import math

import cairo
import numpy as np
from PIL import Image

from . import palette

LATIN_FACE = "Comfortaa"
CJK_FACE = "Noto Sans CJK SC"


class Canvas:
    """A w x h point surface drawn at `scale` pixels per point (or onto a given vector surface)."""

    def __init__(self, w, h, scale, surface=None):
        self.w, self.h, self.scale = w, h, scale
        self.surface = surface or cairo.ImageSurface(cairo.FORMAT_ARGB32, round(w * scale), round(h * scale))
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(scale, scale)
        # Art is authored with y up (the engine's convention); flip once here.
        self.ctx.translate(0, h)
        self.ctx.scale(1, -1)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def image(self):
        self.surface.flush()
        w, h = self.surface.get_width(), self.surface.get_height()
        bgra = np.frombuffer(bytes(self.surface.get_data()), np.uint8).reshape(h, self.surface.get_stride() // 4, 4)[:, :w]
        a = bgra[..., 3].astype(np.uint32)
        out = np.zeros((h, w, 4), np.uint8)
        safe = np.maximum(a, 1)
        # Cairo stores premultiplied colour; PNG wants straight alpha.
        for dst, src in ((0, 2), (1, 1), (2, 0)):
            c = (bgra[..., src].astype(np.uint32) * 255 + safe // 2) // safe
            out[..., dst] = np.where(a > 0, np.minimum(c, 255), 0)
        out[..., 3] = a
        return Image.fromarray(out, "RGBA")


def save_png(image, path):
    # No metadata chunks and fixed compression: identical input gives identical bytes.
    image.save(path, format="PNG", optimize=False, compress_level=9)


# ---- colour and paint helpers ------------------------------------------------------------

def rgb(c, a=1.0):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def mix(c1, c2, t):
    return tuple(round(c1[i] + (c2[i] - c1[i]) * t) for i in range(3))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def set_color(ctx, c, a=1.0):
    ctx.set_source_rgba(*rgb(c, a))


def linear(x0, y0, x1, y1, stops):
    """stops: [(offset, colour, alpha)] or [(offset, colour)]."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for s in stops:
        g.add_color_stop_rgba(s[0], *rgb(s[1], s[2] if len(s) > 2 else 1.0))
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for s in stops:
        g.add_color_stop_rgba(s[0], *rgb(s[1], s[2] if len(s) > 2 else 1.0))
    return g


# ---- shapes -------------------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def smooth_closed(ctx, pts, k=0.5):
    """Closed curve through pts (Catmull-Rom as cubic Beziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        ctx.curve_to(*c1, *c2, *p2)
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- text ---------------------------------------------------------------------------------

def _face(ctx, lang, bold=True):
    face = CJK_FACE if lang == "cn" else LATIN_FACE
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)


def text_extents(ctx, text, size, lang="en"):
    ctx.save()
    _face(ctx, lang)
    ctx.set_font_size(size)
    e = ctx.text_extents(text)
    ctx.restore()
    return e


def fit_size(ctx, text, size, max_w, lang="en"):
    e = text_extents(ctx, text, size, lang)
    if e.width > max_w:
        size *= max_w / e.width
    return size


def text(ctx, s, cx, cy, size, color=palette.WHITE, lang="en", max_w=None, outline=None,
         outline_w=2.0, shadow=True, align="center"):
    """Bold caption centred on (cx, cy) in y-up coordinates."""
    if max_w:
        size = fit_size(ctx, s, size, max_w, lang)
    ctx.save()
    _face(ctx, lang)
    ctx.set_font_size(size)
    e = ctx.text_extents(s)
    ctx.translate(cx, cy)
    ctx.scale(1, -1)  # glyphs are drawn y-down
    if align == "center":
        x = -e.x_bearing - e.width / 2
    elif align == "left":
        x = -e.x_bearing
    else:
        x = -e.x_bearing - e.width
    y = -e.y_bearing - e.height / 2
    if shadow:
        ctx.move_to(x, y + size * 0.08)
        ctx.text_path(s)
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline:
        set_color(ctx, outline)
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    set_color(ctx, color)
    ctx.fill()
    ctx.restore()
    return e.width


def text_path(ctx, s, cx, cy, size, lang="en", max_w=None):
    """Leaves the caption's outline as the current path, centred on (cx, cy)."""
    if max_w:
        size = fit_size(ctx, s, size, max_w, lang)
    ctx.save()
    _face(ctx, lang)
    ctx.set_font_size(size)
    e = ctx.text_extents(s)
    ctx.translate(cx, cy)
    ctx.scale(1, -1)
    ctx.move_to(-e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2)
    ctx.text_path(s)
    ctx.restore()
    return size

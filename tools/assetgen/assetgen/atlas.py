"""Packs small images into atlases: per image set one PNG and one frame list (NAME.atlas).

The layout is worked out in points (sd pixels) and doubled for hd, so an hd frame is exactly
twice its sd frame. Each frame keeps PAD points of its own edge pixels around it, so smooth
filtering at a frame's border never reaches a neighbour. Sides are powers of two, so a
strict GLES 1.1 device needs no padded copy.
"""
import os

import numpy as np
from PIL import Image

from . import canvas as cv
from . import images

PAD = 2
SIDES = (128, 256, 512, 1024)


def frames(atlas):
    """(file name, w, h) of every frame, Chinese variants under their own names."""
    out = []
    for entry in atlas.members:
        for name, _ in images.variants(entry):
            out.append((name, entry.w, entry.h))
    return out


def _skyline(cells, width):
    """Bottom-left skyline placement of (name, w, h) cells in a strip `width` wide:
    {name: (x, y)} and the height used, or None when a cell is wider than the strip."""
    sky = [(0, width, 0)]  # (x, w, top) segments covering the strip
    placed = {}
    height = 0
    for name, w, h in cells:
        if w > width:
            return None
        best = None
        for i in range(len(sky)):
            x = sky[i][0]
            if x + w > width:
                break
            top, j, covered = 0, i, 0
            while covered < w:
                top = max(top, sky[j][2])
                covered = sky[j][0] + sky[j][1] - x
                j += 1
            if best is None or (top + h, x) < (best[0] + h, best[1]):
                best = (top, x)
        top, x = best
        placed[name] = (x, top)
        height = max(height, top + h)
        sky = _raise(sky, x, w, top + h)
    return placed, height


def _raise(sky, x, w, top):
    out = []
    for sx, sw, st in sky:
        end = sx + sw
        if end <= x or sx >= x + w:
            out.append((sx, sw, st))
            continue
        if sx < x:
            out.append((sx, x - sx, st))
        if end > x + w:
            out.append((x + w, end - x - w, st))
    out.append((x, w, top))
    out.sort()
    merged = [out[0]]
    for seg in out[1:]:
        if seg[2] == merged[-1][2]:
            merged[-1] = (merged[-1][0], merged[-1][1] + seg[1], seg[2])
        else:
            merged.append(seg)
    return merged


# Orders to try: which one packs tightest depends on the mix of shapes.
ORDERS = (
    lambda c: (-max(c[1], c[2]), -min(c[1], c[2]), c[0]),
    lambda c: (-c[2], -c[1], c[0]),
    lambda c: (-c[1] * c[2], c[0]),
)


def layout(atlas):
    """(side w, side h, {name: (x, y, w, h)}) in points: the smallest power-of-two area,
    squarer first, with the frames inside their padding."""
    sizes = {n: (w, h) for n, w, h in frames(atlas)}
    cells = [(n, w + 2 * PAD, h + 2 * PAD) for n, (w, h) in sizes.items()]
    best = None
    for width in SIDES:
        for index, order in enumerate(ORDERS):
            packed = _skyline(sorted(cells, key=order), width)
            if packed is None:
                continue
            placed, used = packed
            height = next((s for s in SIDES if s >= used), None)
            if height is None:
                continue
            key = (width * height, abs(width - height), width, index)
            if best is None or key < best[0]:
                best = (key, width, height, placed)
    if best is None:
        raise ValueError(f"atlas {atlas.name} does not fit in {SIDES[-1]} points")
    _, width, height, placed = best
    rects = {n: (x + PAD, y + PAD, *sizes[n]) for n, (x, y) in placed.items()}
    return width, height, rects


def _description(atlas, width, height, rects, scale):
    lines = [f"# Frames of {atlas.name}.png: name x y width height, in pixels from the top-left",
             f"size {width * scale} {height * scale}"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines.append(f"frame {name} {x * scale} {y * scale} {w * scale} {h * scale}")
    return "\n".join(lines) + "\n"


def write(atlas, root):
    """Packs the already written images of both sets into root/{sd,hd}/NAME.png and .atlas."""
    width, height, rects = layout(atlas)
    for folder, scale in (("sd", 1), ("hd", 2)):
        sheet = np.zeros((height * scale, width * scale, 4), np.uint8)
        p = PAD * scale
        for name, (x, y, w, h) in rects.items():
            with Image.open(os.path.join(root, folder, name)) as img:
                pixels = np.asarray(img.convert("RGBA"))
            if pixels.shape[:2] != (h * scale, w * scale):
                raise ValueError(f"{folder}/{name} is not {w * scale}x{h * scale}")
            x0, y0 = x * scale - p, y * scale - p
            sheet[y0:y0 + h * scale + 2 * p, x0:x0 + w * scale + 2 * p] = np.pad(pixels, ((p, p), (p, p), (0, 0)),
                                                                                 mode="edge")
        cv.save_png(Image.fromarray(sheet, "RGBA"), os.path.join(root, folder, f"{atlas.name}.png"))
        with open(os.path.join(root, folder, f"{atlas.name}.atlas"), "w", encoding="utf-8") as out:
            out.write(_description(atlas, width, height, rects, scale))

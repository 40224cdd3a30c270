"""The desktop's icons of the game: the hicolor theme's PNG sizes and a scalable SVG, all
drawn from the same vectors as the window icon (icon.png in the image sets)."""
import os

import cairo

from . import canvas as cv
from .art import icon

APP_ID = "com.quillmere.cragtrek"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def write(root):
    """Writes ROOT/hicolor/NxN/apps/APP_ID.png for each size and ROOT/hicolor/scalable/apps/APP_ID.svg."""
    for n in SIZES:
        folder = os.path.join(root, "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        c = cv.Canvas(icon.SIZE, icon.SIZE, n / icon.SIZE)
        icon.app_icon(c, "en")
        cv.save_png(c.image(), os.path.join(folder, APP_ID + ".png"))
    folder = os.path.join(root, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, APP_ID + ".svg")
    surface = cairo.SVGSurface(path, icon.SIZE, icon.SIZE)
    surface.set_document_unit(cairo.SVGUnit.PX)
    c = cv.Canvas(icon.SIZE, icon.SIZE, 1, surface)
    icon.app_icon(c, "en")
    surface.finish()

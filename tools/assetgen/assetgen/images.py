"""Rendering one manifest image into both sets (and its Chinese variant)."""
import os

from . import canvas as cv


def render(entry, lang, scale):
    c = cv.Canvas(entry.w, entry.h, scale)
    entry.draw(c, lang, *entry.args)
    return c.image()


def variants(entry):
    """(file name, language) pairs of an entry."""
    out = [(entry.name, "en")]
    if entry.cn:
        out.append((entry.name[:-4] + "-cn.png", "cn"))
    return out


def write(entry, root):
    written = []
    for name, lang in variants(entry):
        for folder, scale in (("sd", 1), ("hd", 2)):
            path = os.path.join(root, folder, name)
            cv.save_png(render(entry, lang, scale), path)
            written.append(path)
    return written

#!/usr/bin/python3
"""Regenerates every asset under assets/ (run with Debian's python3: it needs cairo and PIL).

    tools/assetgen/generate.py [--out DIR] [--icons DIR] [--sheet FILE.png] [--only images|sounds|other]
"""
import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import atlas, fontfile, icons, images, manifest, particles, sound  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _image_job(args):
    index, root = args
    return images.write(manifest.IMAGES[index], root)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(REPO, "assets"))
    ap.add_argument("--icons", default=os.path.join(REPO, "dist", "icons"), help="where the desktop icons go")
    ap.add_argument("--sheet", help="also write a contact sheet of every image to this PNG")
    ap.add_argument("--only", choices=["images", "sounds", "other"])
    opts = ap.parse_args()
    root = opts.out
    for d in ("sd", "hd", "audio", "fonts", "particles"):
        os.makedirs(os.path.join(root, d), exist_ok=True)

    if opts.only in (None, "images"):
        with ProcessPoolExecutor() as pool:
            list(pool.map(_image_job, [(i, root) for i in range(len(manifest.IMAGES))]))
        for a in manifest.ATLASES:
            atlas.write(a, root)
        icons.write(opts.icons)
    if opts.only in (None, "sounds"):
        sound.write(root)
    if opts.only in (None, "other"):
        fontfile.write(root)
        particles.write(root)
        manifest.write_list(root)
    if opts.sheet:
        from assetgen import sheet
        sheet.write(root, opts.sheet)


if __name__ == "__main__":
    main()

"""The game font: Debian's Comfortaa Bold (SIL OFL 1.1), shipped unmodified as Moire.ttf."""
import gzip
import os
import shutil

SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
LICENCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"

NOTE = """Moire.ttf is Comfortaa Bold by Johan Aakerlund, unmodified (only the file is renamed),
taken from Debian's fonts-comfortaa package. It is licensed under the SIL Open Font
License 1.1, reproduced below.

"""


def write(root):
    folder = os.path.join(root, "fonts")
    shutil.copyfile(SOURCE, os.path.join(folder, "Moire.ttf"))
    with gzip.open(LICENCE, "rt", encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(folder, "Moire-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write(NOTE + text)

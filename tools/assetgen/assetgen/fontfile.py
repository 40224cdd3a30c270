"""The game fonts.

Moire.ttf is Debian's Comfortaa Bold (SIL OFL 1.1), shipped unmodified. Comfortaa has no
Chinese: the engine draws the characters it lacks from Moire-cn.otf, Noto Sans CJK SC Bold
(SIL OFL 1.1) cut down to the common simplified characters (GB 2312 level 1, its symbols and
full-width forms) and ASCII, so that texts written later need no new font file.
"""
import gzip
import os
import shutil

SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
LICENCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
CJK_SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_FACE = 2  # Noto Sans CJK SC Bold in the collection
CJK_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"

NOTE = """Moire.ttf is Comfortaa Bold by Johan Aakerlund, unmodified (only the file is renamed),
taken from Debian's fonts-comfortaa package. It is licensed under the SIL Open Font
License 1.1, reproduced below.

"""

CJK_NOTE = """Moire-cn.otf is Noto Sans CJK SC Bold (Copyright 2014-2021 Adobe, with Reserved Font
Name 'Source'; Google), cut down with fonttools' subsetter to the characters the game may
show, from Debian's fonts-noto-cjk package. It is licensed under the SIL Open Font
License 1.1, reproduced below.

"""

# GB 2312 rows: 1 and 3 (symbols, full-width ASCII), 16 to 55 (level 1 characters).
GB2312_ROWS = [1, 3] + list(range(16, 56))


def cjk_characters():
    chars = set(range(0x20, 0x7F))
    for row in GB2312_ROWS:
        for cell in range(1, 95):
            try:
                chars.add(ord(bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312")))
            except UnicodeDecodeError:
                pass
    return chars


def ofl_text_of_debian_copyright(path):
    """The SIL licence paragraph of a machine-readable Debian copyright file, undented."""
    lines, inside = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("License: SIL"):
                inside = True
            elif inside and line.startswith(" "):
                body = line[1:].rstrip("\n")
                lines.append("" if body == "." else body)
            elif lines:
                break
            else:
                inside = False
    return "\n".join(lines).strip() + "\n"


def write_cjk(folder):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.font_number = CJK_FACE
    options.hinting = False
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # The source's own date stays in the file, so that a regeneration is byte for byte the same.
    font = TTFont(CJK_SOURCE, fontNumber=CJK_FACE, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(cjk_characters()))
    subsetter.subset(font)
    font.save(os.path.join(folder, "Moire-cn.otf"))
    with open(os.path.join(folder, "Moire-cn-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write(CJK_NOTE + ofl_text_of_debian_copyright(CJK_COPYRIGHT))


def write(root):
    folder = os.path.join(root, "fonts")
    shutil.copyfile(SOURCE, os.path.join(folder, "Moire.ttf"))
    with gzip.open(LICENCE, "rt", encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(folder, "Moire-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write(NOTE + text)
    write_cjk(folder)

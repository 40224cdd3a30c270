"""Contact sheet: every image of the hd set on a checkerboard, with its name (not committed)."""
import os

from PIL import Image, ImageDraw, ImageFont

CELL_W, CELL_H, LABEL = 260, 170, 14


def _checker(w, h):
    img = Image.new("RGB", (w, h), (200, 205, 212))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 10):
        for x in range(0, w, 10):
            if (x // 10 + y // 10) % 2:
                d.rectangle([x, y, x + 9, y + 9], fill=(170, 176, 186))
    return img


def write(root, path, match=""):
    folder = os.path.join(root, "hd")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png") and match in n)
    cols = 7
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * CELL_W, rows * (CELL_H + LABEL)), (40, 44, 52))
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        img = Image.open(os.path.join(folder, name)).convert("RGBA")
        k = min(1.0, (CELL_W - 8) / img.width, (CELL_H - 8) / img.height)
        if k < 1.0:
            img = img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)
        x0, y0 = (i % cols) * CELL_W, (i // cols) * (CELL_H + LABEL)
        bg = _checker(img.width, img.height)
        bg.paste(img, (0, 0), img)
        sheet.paste(bg, (x0 + (CELL_W - img.width) // 2, y0 + (CELL_H - img.height) // 2))
        draw.text((x0 + 4, y0 + CELL_H), name, fill=(230, 230, 230), font=font)
    sheet.save(path)

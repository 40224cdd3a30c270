"""Checks a screenshot: right size, a real picture, the right way up.

sample: the engine sample paints a dark title bar across the top, a yellow marker in the
top-left corner and snow along the bottom, so a blank, black, flipped or mirrored frame
fails.
level: a driving scene has bright sky and snow above and the dark rock of the hills below.
With a reference picture, the two must also look alike: the same scene drawn another way
(strict OpenGL ES 1.1) may differ only where things move.
"""
import sys

from PIL import Image, ImageChops, ImageStat

# Mean difference per channel allowed against the reference. Animation timing moves a
# few objects (measured about 1); a texture that failed to draw costs tens.
REFERENCE_TOLERANCE = 6


def region_mean(img, box):
    return ImageStat.Stat(img.crop(box)).mean[:3]


def near(colour, expected, tolerance=40):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


def check_picture(img, width, height, failures):
    stat = ImageStat.Stat(img)
    if max(stat.stddev) < 20:
        failures.append(f"the frame is nearly flat (stddev {stat.stddev})")
    colours = img.resize((width // 8, height // 8)).getcolors(maxcolors=1 << 16)
    if colours is not None and len(colours) < 32:
        failures.append(f"only {len(colours)} colours: nothing much was drawn")


def check_level(img, width, height, failures):
    grey = img.convert("L")
    sky = ImageStat.Stat(grey.crop((0, height // 8, width, height // 3))).mean[0]
    rock = ImageStat.Stat(grey.crop((0, int(height * 0.78), width, int(height * 0.9)))).mean[0]
    if sky < rock + 25:
        failures.append(f"sky brightness {sky:.0f} is not well above the hills' {rock:.0f}: upside down or no terrain")


def check_sample(img, width, height, failures):
    # Sizes are fractions of the frame so that any window size works.
    mark = max(4, height // 80)
    corner = region_mean(img, (mark, mark, 3 * mark, 3 * mark))
    if not near(corner, (255, 204, 0)):
        failures.append(f"top-left corner is {corner}, expected the yellow marker")
    mirrored = region_mean(img, (width - 3 * mark, mark, width - mark, 3 * mark))
    if near(mirrored, (255, 204, 0)):
        failures.append("the yellow marker is top-right: the frame is mirrored")
    bottom_left = region_mean(img, (mark, height - 3 * mark, 3 * mark, height - mark))
    if near(bottom_left, (255, 204, 0)):
        failures.append("the yellow marker is at the bottom: the frame is upside down")

    title = region_mean(img, (width // 2 - 4 * mark, mark, width // 2 + 4 * mark, 2 * mark))
    if not near(title, (40, 52, 84), 30):
        failures.append(f"top centre is {title}, expected the dark title bar")
    snow = region_mean(img, (width // 4, height - 2 * mark, width // 4 + 8 * mark, height - mark))
    if not near(snow, (236, 242, 250), 30):
        failures.append(f"bottom is {snow}, expected snow")


CHECKS = {"sample": check_sample, "level": check_level}


def check_like(img, reference_path, failures):
    reference = Image.open(reference_path).convert("RGB")
    if reference.size != img.size:
        failures.append(f"size {img.size}, but the reference is {reference.size}")
        return
    difference = ImageStat.Stat(ImageChops.difference(img, reference)).mean
    if max(difference) > REFERENCE_TOLERANCE:
        failures.append(f"differs from {reference_path} by {difference} on average")


def main(kind, path, width, height, reference=None):
    img = Image.open(path).convert("RGB")
    failures = []
    if img.size != (width, height):
        failures.append(f"size {img.size}, expected {(width, height)}")
        width, height = img.size
    check_picture(img, width, height, failures)
    CHECKS[kind](img, width, height, failures)
    if reference:
        check_like(img, reference, failures)

    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("screenshot looks right:", path)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6) or sys.argv[1] not in CHECKS:
        print("usage: check_screenshot.py sample|level FILE WIDTH HEIGHT [REFERENCE]")
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), *sys.argv[5:]))

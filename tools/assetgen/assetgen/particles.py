"""Particle files in the engine's property-list format."""
import os

# The snow thrown up behind the rear wheel when the truck pulls away: a short burst
# of white and blue-white flakes, flung back and up, falling under gravity.
SNOW = [
    ("maxParticles", "integer", 48),
    ("duration", "real", 0.35),
    ("emissionRate", "real", 130.0),
    ("life", "real", 0.7),
    ("lifeVariance", "real", 0.25),
    ("angle", "real", 140.0),
    ("angleVariance", "real", 25.0),
    ("speed", "real", 90.0),
    ("speedVariance", "real", 35.0),
    ("gravityX", "real", 0.0),
    ("gravityY", "real", -260.0),
    ("radialAccel", "real", 0.0),
    ("radialAccelVariance", "real", 0.0),
    ("tangentialAccel", "real", 0.0),
    ("tangentialAccelVariance", "real", 0.0),
    ("startSize", "real", 7.0),
    ("startSizeVariance", "real", 3.0),
    ("endSize", "real", 3.0),
    ("endSizeVariance", "real", 1.0),
    ("startSpin", "real", 0.0),
    ("startSpinVariance", "real", 0.0),
    ("endSpin", "real", 0.0),
    ("endSpinVariance", "real", 0.0),
    ("startColorRed", "real", 0.95),
    ("startColorGreen", "real", 0.97),
    ("startColorBlue", "real", 1.0),
    ("startColorAlpha", "real", 1.0),
    ("startColorVarianceRed", "real", 0.1),
    ("startColorVarianceGreen", "real", 0.05),
    ("startColorVarianceBlue", "real", 0.0),
    ("startColorVarianceAlpha", "real", 0.1),
    ("endColorRed", "real", 0.8),
    ("endColorGreen", "real", 0.88),
    ("endColorBlue", "real", 1.0),
    ("endColorAlpha", "real", 0.0),
    ("endColorVarianceRed", "real", 0.0),
    ("endColorVarianceGreen", "real", 0.0),
    ("endColorVarianceBlue", "real", 0.0),
    ("endColorVarianceAlpha", "real", 0.0),
    ("sourcePositionX", "real", 0.0),
    ("sourcePositionY", "real", 0.0),
    ("positionVarianceX", "real", 6.0),
    ("positionVarianceY", "real", 2.0),
    ("blendAdditive", "integer", 0),
    ("textureFileName", "string", "snow2.png"),
]

FILES = {"snow.plist": SNOW}


def render(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key, tag, value in entries:
        lines.append(f"  <key>{key}</key><{tag}>{value}</{tag}>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def write(root):
    for name, entries in FILES.items():
        with open(os.path.join(root, "particles", name), "w", encoding="utf-8") as f:
            f.write(render(entries))

"""Sound effects synthesised with sox, music loops with numpy; all encoded to MP3 by lame."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from . import music

RATE = 44100

# Each effect: layers of sox effect chains (mixed), then effects on the mix.
EFFECTS = {
    "click.mp3": ([["synth", "0.035", "sine", "2200:900", "fade", "0", "0.035", "0.03"],
                   ["synth", "0.02", "whitenoise", "highpass", "3000", "fade", "0", "0.02", "0.018", "gain", "-12"]], []),
    "accel.mp3": ([["synth", "0.8", "sawtooth", "60:150", "lowpass", "700", "fade", "0.01", "0.8", "0.3"],
                   ["synth", "0.8", "square", "30:75", "lowpass", "300", "fade", "0.01", "0.8", "0.3", "gain", "-6"],
                   ["synth", "0.8", "brownnoise", "lowpass", "500", "fade", "0.01", "0.8", "0.4", "gain", "-10"]],
                  ["tremolo", "26", "30"]),
    "beep.mp3": ([["synth", "0.2", "sine", "1046.5", "fade", "0.004", "0.2", "0.12"],
                  ["synth", "0.45", "sine", "1568", "fade", "0.004", "0.45", "0.35", "pad", "0.13"],
                  ["synth", "0.45", "sine", "3136", "fade", "0.004", "0.3", "0.28", "gain", "-14", "pad", "0.13"]],
                 ["reverb", "25"]),
    "brake.mp3": ([["synth", "0.5", "sine", "2450", "tremolo", "38", "40", "fade", "0.03", "0.5", "0.2", "gain", "-10"],
                   ["synth", "0.5", "pinknoise", "highpass", "1500", "lowpass", "4500", "fade", "0.01", "0.5", "0.35"]], []),
    "drop.mp3": ([["synth", "0.3", "sine", "110:40", "fade", "0", "0.3", "0.26"],
                  ["synth", "0.12", "brownnoise", "lowpass", "400", "fade", "0", "0.12", "0.1", "gain", "-4"]], []),
    "engine.mp3": ([["synth", "1.0", "sawtooth", "55", "lowpass", "450", "tremolo", "18", "35"],
                    ["synth", "1.0", "square", "27", "lowpass", "200", "gain", "-8"]], []),
    "expose.mp3": ([["synth", "1.4", "brownnoise", "lowpass", "900", "fade", "0", "1.4", "1.3"],
                    ["synth", "0.6", "sine", "70:30", "fade", "0", "0.6", "0.5", "gain", "-2"],
                    ["synth", "0.5", "pinknoise", "highpass", "2000", "fade", "0", "0.5", "0.45", "gain", "-14"]],
                   ["reverb", "30"]),
    "star.mp3": ([["synth", "0.3", "sine", str(f), "fade", "0", "0.3", "0.27", "gain", "-4", "pad", str(d)]
                  for f, d in ((1318.5, 0), (1661.2, 0.05), (1975.5, 0.1), (2637.0, 0.15))], ["reverb", "35"]),
    "hit.mp3": ([["synth", "0.3", "sine", "420", "fade", "0", "0.3", "0.28"],
                 ["synth", "0.22", "sine", "1130", "fade", "0", "0.22", "0.2", "gain", "-6"],
                 ["synth", "0.08", "brownnoise", "lowpass", "1200", "fade", "0", "0.08", "0.07"]], []),
}

SOX = ["sox", "-R", "-D", "-q"]  # repeatable noise, no dither: byte-stable output
FORMAT = ["-r", str(RATE), "-c", "1", "-b", "16"]


def _headroom(chain):
    """Full-scale oscillators overshoot in the filters: lower them right after the synth."""
    i = next(k for k, tok in enumerate(chain) if k > 0 and tok in ("lowpass", "highpass", "tremolo", "fade", "gain", "pad"))
    return chain[:i] + ["gain", "-8"] + chain[i:]


def _effect(name, layers, post, out, tmp):
    parts = []
    for i, chain in enumerate(layers):
        p = os.path.join(tmp, f"{name}.{i}.wav")
        subprocess.run(SOX + ["-n"] + FORMAT + [p] + _headroom(chain), check=True)
        parts.append(p)
    mixed = os.path.join(tmp, f"{name}.wav")
    inputs = (["-m"] + parts) if len(parts) > 1 else parts
    subprocess.run(SOX + inputs + FORMAT + [mixed] + post + ["norm", "-1"], check=True)
    _mp3(mixed, out, ["-b", "64", "-m", "m"])


def _mp3(wav, out, opts):
    subprocess.run(["lame", "--quiet", "--noreplaygain"] + opts + [wav, out], check=True)


def _write_wav(path, stereo):
    pcm = np.clip(np.round(stereo * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write(root):
    folder = os.path.join(root, "audio")
    with tempfile.TemporaryDirectory() as tmp:
        for name, (layers, post) in EFFECTS.items():
            _effect(name[:-4], layers, post, os.path.join(folder, name), tmp)
        for name, song in (("menubgaudio.mp3", music.MENU), ("bgaudio.mp3", music.DRIVE)):
            wav = os.path.join(tmp, name + ".wav")
            _write_wav(wav, music.render(song, RATE))
            _mp3(wav, os.path.join(folder, name), ["-b", "112", "-m", "j"])

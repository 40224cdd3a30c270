"""Two seamless music loops, composed as data and rendered with numpy.

Reverb is a circular convolution over exactly one loop, and note tails past the end are
folded back onto the start, so the last sample leads straight into the first.
"""
from dataclasses import dataclass

import numpy as np


@dataclass
class Song:
    bpm: float
    tonic: int          # MIDI note of the key
    minor: bool
    chords: list        # one chord (list of MIDI notes, root first) per bar
    lead: str           # lead instrument
    drums: bool
    seed: int
    swing: float = 0.0


def _midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


D, Bm, G, A = [62, 66, 69], [59, 62, 66], [55, 59, 62], [57, 61, 64]
Em = [52, 55, 59]
MENU = Song(bpm=92, tonic=62, minor=False, chords=[D, Bm, G, A, D, Bm, Em, A, G, A, D, Bm, G, A, D, D],
            lead="bell", drums=False, seed=3)

Am, F, C = [57, 60, 64], [53, 57, 60], [48, 52, 55]
Dm = [50, 53, 57]
DRIVE = Song(bpm=128, tonic=57, minor=True, chords=[Am, F, C, G, Am, F, C, Em, F, G, Am, Am, F, G, C, Em,
                                                   Am, F, C, G, Dm, F, Em, Em],
             lead="pluck", drums=True, seed=11)

# Rhythm cells for one bar of lead (start beat, length in beats).
CELLS = [
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)],
    [(0, 1.5), (1.5, 0.5), (2, 2)],
    [(0, 0.75), (0.75, 0.75), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5)],
]


def _scale(song):
    # The key's pentatonic scale over a fixed range: the tune moves by small steps
    # and never clashes with the chords.
    steps = [0, 3, 5, 7, 10] if song.minor else [0, 2, 4, 7, 9]
    return [song.tonic + 12 + o + st for o in (-12, 0, 12) for st in steps if 66 <= song.tonic + 12 + o + st <= 88]


def _melody(song):
    rng = np.random.default_rng(song.seed)
    bars = len(song.chords)
    # Phrase plan: four-bar phrases A A' B A, each bar one rhythm cell.
    motif = [int(rng.integers(len(CELLS))) for _ in range(4)]
    contour = [int(rng.integers(-2, 3)) for _ in range(24)]
    notes = []
    pos = 5
    for bar in range(bars):
        phrase = (bar // 4) % 4
        cell = CELLS[(motif[bar % 4] + (1 if phrase == 2 else 0)) % len(CELLS)]
        scale = _scale(song)
        tones = set(n % 12 for n in song.chords[bar])
        for k, (start, length) in enumerate(cell):
            step = contour[(k + (bar % 4) * 5 + (7 if phrase == 2 else 0)) % len(contour)]
            # Drift back towards the middle of the range, and never sit on one note thrice.
            centre = len(scale) // 2
            pull = 1 if pos < centre - 2 else -1 if pos > centre + 2 else 0
            pos = int(np.clip(pos + step + pull, 1, len(scale) - 2))
            if len(notes) >= 2 and notes[-1][2] == notes[-2][2] == scale[pos]:
                pos += 1 if pos < centre else -1
            note = scale[pos]
            if start == 0 and note % 12 not in tones:
                # Bar downbeats land on a chord tone.
                note = min((n for n in scale if n % 12 in tones), key=lambda n: abs(n - note))
            if bar % 4 == 3 and k == len(cell) - 1:
                length = min(length, 0.5)
            notes.append((bar * 4 + start, length, note))
    return notes


def _env(n, rate, attack, decay):
    t = np.arange(n) / rate
    e = 1 - np.exp(-t / max(attack, 1e-4))
    return e * np.exp(-t / decay)


def _tone(kind, hz, dur, rate):
    tail = {"bell": 1.6, "pluck": 0.5, "pad": 0.9, "bass": 0.3}[kind]
    n = int((dur + tail) * rate)
    t = np.arange(n) / rate
    if kind == "bell":
        mod = np.sin(2 * np.pi * hz * 2.0 * t) * 1.2 * np.exp(-t * 3)
        sig = np.sin(2 * np.pi * hz * t + mod) * _env(n, rate, 0.004, 0.9)
    elif kind == "pluck":
        sig = sum(np.sin(2 * np.pi * hz * h * t) / h * np.exp(-t * (5 + 4 * h)) for h in range(1, 7))
        sig *= _env(n, rate, 0.003, 1.0)
    elif kind == "bass":
        sig = (np.sin(2 * np.pi * hz * t) + 0.3 * np.sin(2 * np.pi * hz * 2 * t)) * _env(n, rate, 0.005, dur * 0.8 + 0.05)
    else:
        sig = sum(np.sin(2 * np.pi * hz * d * h * t) / (h * 1.4) for d in (0.997, 1.0, 1.004) for h in range(1, 5))
        attack = np.minimum(t / 0.35, 1.0)
        release = np.clip((dur + tail - t) / tail, 0, 1)
        sig *= attack * release * 0.25
    return sig


def _drum(kind, rate, rng):
    if kind == "kick":
        n = int(0.3 * rate)
        t = np.arange(n) / rate
        f = 45 + 90 * np.exp(-t * 30)
        return np.sin(2 * np.pi * np.cumsum(f) / rate) * np.exp(-t * 12)
    if kind == "snare":
        n = int(0.2 * rate)
        t = np.arange(n) / rate
        noise = rng.standard_normal(n)
        noise = noise - np.concatenate(([0], noise[:-1])) * 0.6
        return (noise * 0.35 + 0.5 * np.sin(2 * np.pi * 190 * t)) * np.exp(-t * 22)
    n = int(0.05 * rate)
    noise = rng.standard_normal(n)
    noise = noise - np.concatenate(([0], noise[:-1]))
    return noise * 0.12 * np.exp(-np.arange(n) / rate * 90)


def _add(buf, start, sig, gain, pan):
    end = start + len(sig)
    if end > buf.shape[0]:
        sig = sig[: buf.shape[0] - start]
        end = buf.shape[0]
    buf[start:end, 0] += sig * gain * (1 - pan) ** 0.5
    buf[start:end, 1] += sig * gain * (1 + pan) ** 0.5


def render(song, rate):
    beat = 60.0 / song.bpm
    loop = int(round(len(song.chords) * 4 * beat * rate))
    buf = np.zeros((loop + int(3 * rate), 2))
    rng = np.random.default_rng(song.seed + 100)

    def at(b):
        return int(round(b * beat * rate))

    for start, length, note in _melody(song):
        _add(buf, at(start), _tone(song.lead, _midi_hz(note), length * beat, rate), 0.30, 0.15)
    for bar, chord in enumerate(song.chords):
        for note in chord:
            _add(buf, at(bar * 4), _tone("pad", _midi_hz(note), 4 * beat, rate), 0.10, -0.3)
        root = chord[0] - 24
        steps = [0, 1, 2, 3, 3.5] if song.drums else [0, 2, 3]
        for s in steps:
            n = root + (12 if song.drums and s in (1, 3) else 0)
            _add(buf, at(bar * 4 + s), _tone("bass", _midi_hz(n), 0.45 * beat, rate), 0.32, 0.0)
        if song.drums:
            for s in (0, 2, 2.5):
                _add(buf, at(bar * 4 + s), _drum("kick", rate, rng), 0.55, 0.0)
            for s in (1, 3):
                _add(buf, at(bar * 4 + s), _drum("snare", rate, rng), 0.35, 0.1)
            for s in range(8):
                _add(buf, at(bar * 4 + s * 0.5), _drum("hat", rate, rng), 0.5 if s % 2 else 0.3, 0.35)
        else:
            for s in (1, 3):
                _add(buf, at(bar * 4 + s), _drum("hat", rate, rng), 0.25, 0.35)

    # Fold the tails past the loop end back onto its start.
    out = buf[:loop].copy()
    tail = buf[loop:]
    out[: len(tail)] += tail
    # Circular reverb: exponentially decaying noise, convolved over exactly one loop.
    ir_n = int(1.4 * rate)
    t = np.arange(ir_n) / rate
    for ch in range(2):
        ir = np.zeros(loop)
        ir[:ir_n] = rng.standard_normal(ir_n) * np.exp(-t * 4.0) * 0.012
        wet = np.fft.irfft(np.fft.rfft(out[:, ch]) * np.fft.rfft(ir), loop)
        out[:, ch] = out[:, ch] + wet
    return out / np.max(np.abs(out)) * 0.89

#!/usr/bin/env python3
"""Writes the table's sound effects into content/sounds/ as small mono WAV files.

Run it again to remake them after changing a recipe below; a sound designer can instead replace
any file with a recording of the same name. The output is the same on every run.
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def envelope(t, attack, decay):
    """Rises linearly over `attack` seconds, then falls exponentially with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq, start, length, attack, decay, gain, glide=0.0):
    """A sine that starts at `start`, optionally gliding by `glide` Hz over its length."""
    def sample(t):
        local = t - start
        if local < 0 or local > length:
            return 0.0
        f = freq + glide * local / length
        return gain * envelope(local, attack, decay) * math.sin(2 * math.pi * f * local)
    return sample


def noise(start, length, attack, decay, gain, smooth, seed):
    """Filtered noise: `smooth` near 1 gives a soft rumble, near 0 a bright hiss."""
    rng = random.Random(seed)
    count = int(length * RATE) + 1
    values, last = [], 0.0
    for _ in range(count):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        values.append(last)
    peak = max(abs(v) for v in values) or 1.0

    def sample(t):
        local = t - start
        i = int(local * RATE)
        if i < 0 or i >= count:
            return 0.0
        return gain * envelope(local, attack, decay) * values[i] / peak
    return sample


CLIPS = {
    # A light swish as the card leaves the table.
    "card_up": (0.12, [noise(0, 0.12, 0.03, 0.03, 0.5, 0.55, 1), tone(520, 0, 0.1, 0.01, 0.04, 0.15, 180)]),
    # A soft thump of a card laid on the felt.
    "card_down": (0.12, [noise(0, 0.1, 0.002, 0.02, 0.6, 0.9, 2), tone(140, 0, 0.1, 0.002, 0.03, 0.35)]),
    # A card slapped onto a pile: two quick taps.
    "heap": (0.16, [noise(0, 0.06, 0.001, 0.012, 0.6, 0.7, 3), noise(0.05, 0.08, 0.001, 0.02, 0.7, 0.75, 4),
                    tone(220, 0.05, 0.08, 0.002, 0.025, 0.3)]),
    # The till: two bright bells.
    "sell": (0.45, [tone(1318.5, 0, 0.4, 0.003, 0.12, 0.35), tone(1760, 0.09, 0.36, 0.003, 0.14, 0.35),
                    tone(2637, 0.09, 0.2, 0.002, 0.05, 0.1)]),
    # Paper tearing as a card pops out of its pack.
    "card_pack_release": (0.18, [noise(0, 0.16, 0.01, 0.05, 0.55, 0.2, 5), tone(660, 0.02, 0.12, 0.005, 0.04, 0.2, 300)]),
    # A coin dropping into the shop's tray.
    "shop_coin_accepted": (0.25, [tone(2093, 0, 0.22, 0.001, 0.05, 0.3), tone(3136, 0.005, 0.2, 0.001, 0.035, 0.2),
                                  tone(2349, 0.07, 0.16, 0.001, 0.04, 0.25)]),
    # A rising chime for a finished purchase.
    "shop_purchase_completed": (0.55, [tone(523.25, 0, 0.5, 0.005, 0.15, 0.3), tone(659.25, 0.09, 0.42, 0.005, 0.15, 0.3),
                                       tone(783.99, 0.18, 0.35, 0.005, 0.15, 0.3), tone(1046.5, 0.27, 0.28, 0.005, 0.12, 0.25)]),
    # Crumpling and a falling whoosh into the bin.
    "discard": (0.32, [noise(0, 0.3, 0.02, 0.08, 0.5, 0.5, 6), tone(400, 0, 0.3, 0.01, 0.1, 0.25, -250)]),
}


def write(name, seconds, parts):
    frames = bytearray()
    for i in range(int(seconds * RATE)):
        t = i / RATE
        value = max(-1.0, min(1.0, sum(part(t) for part in parts)))
        frames += struct.pack("<h", int(value * 32767))
    with wave.open(str(OUT / (name + ".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (seconds, parts) in CLIPS.items():
        write(name, seconds, parts)


if __name__ == "__main__":
    main()

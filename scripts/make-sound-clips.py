#!/usr/bin/env python3
"""Synthesises the game's sound clips as 16-bit mono WAV files.

    scripts/make-sound-clips.py [CONTENT_DIR]          writes <CONTENT_DIR>/Audio/...
    scripts/make-sound-clips.py --check [CONTENT_DIR]  exit 1 when a committed clip differs

The clips are made from tones, noise and envelopes only, so the output is the same on every
run; the WAV files under content/ are committed, and the check keeps them in step with this
script. Python 3 standard library only.
"""

import math
import os
import struct
import sys

RATE = 22050


# ---- synthesis ------------------------------------------------------------------------------

class Noise:
    """A small linear congruential generator: the same noise on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def envelope(t, length, attack, release):
    """Linear attack, exponential body, linear release to silence at `length`."""
    if t < 0 or t >= length:
        return 0.0
    level = min(1.0, t / attack) if attack > 0 else 1.0
    level *= math.exp(-1.6 * t / max(length, 1e-6))
    tail = length - t
    if tail < release:
        level *= tail / release
    return level


def wave(kind, phase):
    """One period over phase 0..1."""
    if kind == "sine":
        return math.sin(2 * math.pi * phase)
    if kind == "triangle":
        return 4 * abs(phase - 0.5) - 1
    if kind == "square":
        return 0.6 if phase < 0.5 else -0.6
    if kind == "soft":  # a sine with a little of its octave and fifth: an organ-like pad
        return (math.sin(2 * math.pi * phase) + 0.3 * math.sin(4 * math.pi * phase)
                + 0.15 * math.sin(6 * math.pi * phase)) / 1.45
    raise ValueError(kind)


def add_tone(buffer, start, length, hz, kind, gain, attack=0.01, release=0.05, vibrato=0.0, glide_to=None):
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        j = first + i
        if j >= len(buffer):
            break
        t = i / RATE
        f = hz if glide_to is None else hz + (glide_to - hz) * (t / length)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase = (phase + f / RATE) % 1.0
        buffer[j] += gain * envelope(t, length, attack, release) * wave(kind, phase)


def add_kick(buffer, start, gain):
    first = int(start * RATE)
    phase = 0.0
    for i in range(int(0.18 * RATE)):
        j = first + i
        if j >= len(buffer):
            break
        t = i / RATE
        f = 40 + 110 * math.exp(-t * 30)
        phase = (phase + f / RATE) % 1.0
        buffer[j] += gain * math.exp(-t * 18) * math.sin(2 * math.pi * phase)


def add_hat(buffer, start, gain, noise):
    first = int(start * RATE)
    previous = 0.0
    for i in range(int(0.05 * RATE)):
        j = first + i
        if j >= len(buffer):
            break
        t = i / RATE
        white = noise.next()
        bright = white - previous  # a first difference: keeps the hiss, drops the rumble
        previous = white
        buffer[j] += gain * math.exp(-t * 90) * bright * 0.5


def finish(buffer, peak=0.8, fade=0.004):
    """Scales to the peak, fades the very ends (no clicks) and converts to 16-bit samples."""
    top = max(1e-9, max(abs(v) for v in buffer))
    scale = peak / top
    edge = int(fade * RATE)
    out = []
    for i, v in enumerate(buffer):
        g = scale
        if i < edge:
            g *= i / edge
        tail = len(buffer) - 1 - i
        if tail < edge:
            g *= tail / edge
        out.append(max(-32767, min(32767, int(round(v * g * 32767)))))
    return out


# ---- music ----------------------------------------------------------------------------------

def song(bpm, bars, chords, melody, bass_pattern, drums, lead="triangle", seed=1):
    """`chords`: one list of MIDI notes per bar (four beats); `melody`: (beat, beats, note)."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    buffer = [0.0] * int(length * RATE)
    noise = Noise(seed)
    for bar, chord in enumerate(chords):
        at = bar * 4 * beat
        for note in chord:
            add_tone(buffer, at, 4 * beat, midi_hz(note), "soft", 0.10, attack=0.08, release=0.2)
        for step, offset in bass_pattern:
            add_tone(buffer, at + step * beat, 0.45 * beat, midi_hz(chord[0] - 12 + offset), "triangle", 0.30,
                     attack=0.005, release=0.04)
        for b in range(4):
            if "kick" in drums and (b % 2 == 0 or drums == "kick4"):
                add_kick(buffer, at + b * beat, 0.55)
            if "hat" in drums or drums == "kick4":
                add_hat(buffer, at + (b + 0.5) * beat, 0.35, noise)
    for start, beats, note in melody:
        add_tone(buffer, start * beat, beats * beat * 0.95, midi_hz(note), lead, 0.22, attack=0.01, release=0.06,
                 vibrato=0.004)
    return finish(buffer)


def main_menu_theme():
    # C major, calm: C - Am - F - G twice.
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]] * 2
    melody = [(0, 1, 72), (1, 1, 76), (2, 2, 79), (4, 1, 76), (5, 1, 72), (6, 2, 69),
              (8, 1, 69), (9, 1, 72), (10, 2, 77), (12, 1, 74), (13, 1, 71), (14, 2, 67),
              (16, 1, 72), (17, 1, 76), (18, 1, 79), (19, 1, 84), (20, 2, 81), (22, 2, 76),
              (24, 1, 77), (25, 1, 76), (26, 1, 74), (27, 1, 72), (28, 4, 71)]
    return song(120, 8, chords, melody, [(0, 0), (2, 7)], "hat", lead="sine", seed=11)


def climb_track(number):
    if number == 1:  # A minor, driving
        chords = [[57, 60, 64], [53, 57, 60], [60, 64, 67], [55, 59, 62]] * 2
        riff = [0, 3, 7, 12, 7, 3, 7, 12]
        base = [69, 65, 72, 67] * 2
        bpm, drums, bass, lead = 128, "kickhat", [(0, 0), (1, 0), (2, 7), (3, 0)], "square"
    elif number == 2:  # D minor, bouncing
        chords = [[62, 65, 69], [58, 62, 65], [53, 57, 60], [60, 64, 67]] * 2
        riff = [0, 7, 3, 7, 0, 7, 10, 7]
        base = [74, 70, 77, 72] * 2
        bpm, drums, bass, lead = 136, "kick4", [(0, 0), (1.5, 7), (2, 0), (3.5, 12)], "triangle"
    else:  # E minor, syncopated
        chords = [[64, 67, 71], [60, 64, 67], [55, 59, 62], [62, 66, 69]] * 2
        riff = [0, 0, 7, 5, 3, 5, 7, 10]
        base = [76, 72, 79, 74] * 2
        bpm, drums, bass, lead = 120, "kickhat", [(0, 0), (0.75, 0), (2.5, 7), (3, 5)], "square"
    melody = []
    for bar, root in enumerate(base):
        for step, interval in enumerate(riff):
            if bar % 4 == 3 and step >= 6:
                continue  # a breath at the end of each phrase
            melody.append((bar * 4 + step * 0.5, 0.5, root + interval - 12 if step % 4 == 0 else root + interval))
    return song(bpm, 8, chords, melody, bass, drums, lead=lead, seed=20 + number)


# ---- effects --------------------------------------------------------------------------------

def coin():
    buffer = [0.0] * int(0.32 * RATE)
    add_tone(buffer, 0.0, 0.07, midi_hz(83), "square", 0.5, attack=0.002, release=0.01)
    add_tone(buffer, 0.06, 0.26, midi_hz(88), "square", 0.5, attack=0.002, release=0.12)
    return finish(buffer, peak=0.7)


def jump():
    buffer = [0.0] * int(0.28 * RATE)
    add_tone(buffer, 0.0, 0.28, 300, "triangle", 0.8, attack=0.004, release=0.08, glide_to=820)
    return finish(buffer, peak=0.7)


def fall():
    buffer = [0.0] * int(0.75 * RATE)
    add_tone(buffer, 0.0, 0.75, 720, "triangle", 0.8, attack=0.01, release=0.2, vibrato=0.03, glide_to=110)
    return finish(buffer, peak=0.7)


def button_click():
    buffer = [0.0] * int(0.045 * RATE)
    add_tone(buffer, 0.0, 0.045, 1500, "sine", 0.8, attack=0.001, release=0.02)
    noise = Noise(5)
    for i in range(int(0.006 * RATE)):
        buffer[i] += 0.3 * noise.next() * (1 - i / (0.006 * RATE))
    return finish(buffer, peak=0.6)


def reward():
    buffer = [0.0] * int(1.3 * RATE)
    for k, note in enumerate([72, 76, 79, 84]):
        add_tone(buffer, k * 0.09, 0.16, midi_hz(note), "square", 0.35, attack=0.003, release=0.05)
    for note in [72, 76, 79, 84]:
        add_tone(buffer, 0.36, 0.94, midi_hz(note), "soft", 0.3, attack=0.02, release=0.4, vibrato=0.005)
    return finish(buffer, peak=0.75)


CLIPS = {
    "Audio/Music/MainMenuTheme.wav": main_menu_theme,
    "Audio/Music/ClimbTrack1.wav": lambda: climb_track(1),
    "Audio/Music/ClimbTrack2.wav": lambda: climb_track(2),
    "Audio/Music/ClimbTrack3.wav": lambda: climb_track(3),
    "Audio/Effects/Coin.wav": coin,
    "Audio/Effects/Jump.wav": jump,
    "Audio/Effects/Fall.wav": fall,
    "Audio/Effects/ButtonClick.wav": button_click,
    "Audio/Effects/Reward.wav": reward,
}


def wav_bytes(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, RATE,
                         RATE * 2, 2, 16, b"data", len(data))
    return header + data


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    content = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    stale = []
    for path, make in CLIPS.items():
        target = os.path.join(content, path)
        made = wav_bytes(make())
        if check:
            try:
                with open(target, "rb") as f:
                    if f.read() != made:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(made)
        print("%s: %.2f s" % (path, (len(made) - 44) / 2 / RATE))
    if stale:
        print("out of step with scripts/make-sound-clips.py: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

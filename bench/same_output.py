#!/usr/bin/env python3
"""Checks that a changed build draws and builds exactly what a reference build does.

    bench/same_output.py REFERENCE_HEADLESS CANDIDATE_HEADLESS [--seeds N] [--keep DIR]

Both programs are vertiloom-headless builds (the reference one made from the code before a
change). For each seed they run the same scenes: the title screen, a floor just after its fade,
and a floor played for a while with scripted walking, turning and firing. The screenshots must
match pixel for pixel and the floor dumps field for field, apart from "build_ms" (a time) and
"restarts" (which a change may count differently). The lighting test room is compared too, once
with each of its six controllers (keys 1 to 6), the player walking through the light. Exit
status 0 when everything matches.
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# Held keys and pointer moves in window pixels; the player walks the floor and looks around.
WALK_SCRIPT = """\
100 key_down 68
100 mouse 900 300
140 button_down 1
150 button_up 1
160 key_up 68
160 key_down 83
200 mouse 200 500
230 key_up 83
230 key_down 65
260 key_down 87
300 key_up 65
300 mouse 512 50
340 key_up 87
340 key_down 68
380 key_up 68
"""

# (name, arguments); {walk} is the scripted input file.
SCENES = [
    ("title", ["--frames", "40"]),
    ("floor", ["--skip-title", "--frames", "150"]),
    ("played", ["--skip-title", "--frames", "400", "--input", "{walk}"]),
]

# The lighting test room: the controller of a key chosen at frame 2, the player walking right
# and down through the light, the last frame taken.
LIGHTING_KEYS = "123456"
LIGHTING_SCRIPT = """\
2 key_down {key}
4 key_up {key}
6 key_down 68
6 key_down 83
"""

IGNORED_DUMP_FIELDS = ("build_ms", "restarts")


def png_pixels(path):
    """(width, height, bytes of RGBA rows) of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, [], None
    palette = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4, 3: 1}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: PNG layout {depth}/{colour}/{interlace} is not handled")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        kind, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    if channels == 1:   # palette indices to RGBA
        pixels = b"".join(palette[3 * i:3 * i + 3] + b"\xff" for i in pixels)
    elif channels == 3:
        pixels = b"".join(pixels[i:i + 3] + b"\xff" for i in range(0, len(pixels), 3))
    return width, height, pixels


def first_difference(a, b):
    wa, ha, pa = a
    wb, hb, pb = b
    if (wa, ha) != (wb, hb):
        return f"size {wa}x{ha} against {wb}x{hb}"
    if pa == pb:
        return None
    count = sum(1 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4])
    i = next(i for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4])
    x, y = (i // 4) % wa, (i // 4) // wa
    return f"{count} pixels differ, first at ({x}, {y}): {pa[i:i + 4].hex()} against {pb[i:i + 4].hex()}"


def picture_difference(path_a, path_b):
    with open(path_a, "rb") as a, open(path_b, "rb") as b:
        if a.read() == b.read():   # the same encoder: equal files are equal pixels
            return None
    return first_difference(png_pixels(path_a), png_pixels(path_b))


def dump_difference(path_a, path_b):
    with open(path_a) as f:
        a = json.load(f)
    with open(path_b) as f:
        b = json.load(f)
    for field in IGNORED_DUMP_FIELDS:
        a.pop(field, None)
        b.pop(field, None)
    if a == b:
        return None
    fields = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
    return "dump fields differ: " + ", ".join(fields)


def run(program, args, folder, stem):
    shot = os.path.join(folder, stem + ".png")
    dump = os.path.join(folder, stem + ".json")
    command = [program] + args + ["--screenshot", shot]
    if "--skip-title" in args:
        command += ["--dump-floor", dump]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {done.stderr.decode(errors='replace')}")
    return shot, (dump if "--skip-title" in args else None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reference")
    parser.add_argument("candidate")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--keep", help="a folder to keep the pictures and dumps in")
    options = parser.parse_args()

    folder = options.keep or tempfile.mkdtemp(prefix="same_output_")
    os.makedirs(folder, exist_ok=True)
    walk = os.path.join(folder, "walk.txt")
    with open(walk, "w") as f:
        f.write(WALK_SCRIPT)

    failures = 0
    for key in LIGHTING_KEYS:
        script = os.path.join(folder, f"lighting_{key}.txt")
        with open(script, "w") as f:
            f.write(LIGHTING_SCRIPT.format(key=ord(key)))
        args = ["--room", "lighting_test", "--frames", "30", "--input", script]
        ref_shot, _ = run(options.reference, args, folder, f"lighting_{key}_reference")
        new_shot, _ = run(options.candidate, args, folder, f"lighting_{key}_candidate")
        problem = picture_difference(ref_shot, new_shot)
        failures += bool(problem)
        print(f"lighting key {key}  {'differs: ' + problem if problem else 'same'}", flush=True)
    for seed in range(1, options.seeds + 1):
        for name, template in SCENES:
            args = ["--seed", str(seed)] + [walk if a == "{walk}" else a for a in template]
            ref_shot, ref_dump = run(options.reference, args, folder, f"{seed}_{name}_reference")
            new_shot, new_dump = run(options.candidate, args, folder, f"{seed}_{name}_candidate")
            problems = [p for p in (picture_difference(ref_shot, new_shot),
                                    ref_dump and dump_difference(ref_dump, new_dump)) if p]
            failures += bool(problems)
            status = "differs: " + "; ".join(problems) if problems else "same"
            print(f"seed {seed:2d} {name:7s} {status}", flush=True)
    if not options.keep:
        for entry in os.listdir(folder):
            os.remove(os.path.join(folder, entry))
        os.rmdir(folder)
    print(f"{failures} of {len(LIGHTING_KEYS) + options.seeds * len(SCENES)} scenes differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

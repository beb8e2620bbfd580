#!/usr/bin/env python3
"""Runs the benchmarks that hold the game's speed goals and prints them as one table.

    bench/speed_goals.py BUILD_DIR [--before OTHER_BUILD_DIR] [--rounds N]

BUILD_DIR is a Release build with the benchmarks (scripts/run-bench.sh makes build-bench).
The frame goals are ratios to a plain frame of play timed in the same program run, so each
round runs every program once and takes its ratios from that run alone; the machine's load
is printed beside each round. With --before, rounds of the other build (the code before a
change) alternate with this one's, so that both meet the same spells of a busy machine. A
benchmark an older build does not have shows as "-". Exit status 0 when every round of
BUILD_DIR meets every goal.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# Each benchmark's median under the name it is shown by: (program, benchmark name up to its
# repetitions, counter or None for the time itself).
FIGURES = {
    "plain frame of play": ("bench_lighting", "BM_PlainFrameOfPlay", None),
    "soft hole": ("bench_lighting", "BM_LightingRoomFrameSoftHole", None),
    **{f"key {k}": ("bench_lighting", f"BM_LightingRoomFrameWithKey/{48 + k}", None) for k in range(1, 7)},
    "32 lights": ("bench_lighting", "BM_LightingRoomFrameWith32Lights", None),
    "turning light": ("bench_lighting", "BM_LightingRoomFrameWithTurningLight", None),
    "fight's bare frame": ("bench_weapons_frame", "BM_FrameWithParticlesAndShots/0/0/0/1", None),
    "flamethrower fight 80/30": ("bench_weapons_frame", "BM_FrameWithParticlesAndShots/80/30/0/1", None),
    "500 particles, 50 shots, 4 explosions": ("bench_weapons_frame", "BM_FrameWithParticlesAndShots/500/50/4/1", None),
    "100 chasers' step": ("bench_enemies", "BM_FloorStepChasersFiveTurrets/chasers:100", None),
    "3-frame headless run": ("bench_headless_run", "headless_run/three_frames", None),
    "start-up to first floor drawn": ("bench_floor_build", "BM_FirstFloorBuildOfAProcess",
                                      "median_start_up_to_floor_drawn_ms"),
    "first floor build": ("bench_floor_build", "BM_FirstFloorBuildOfAProcess", "median_ms"),
    "peak memory after 100 floors, times the title's": ("bench_memory", "BM_PeakMemoryTitleAndAfterAHundredFloors",
                                             "floors_over_title"),
}

# (figure, what it is measured against or None for the figure itself, the most it may be).
LIGHTING = ["soft hole"] + [f"key {k}" for k in range(1, 7)] + ["32 lights", "turning light"]
GOALS = [(name, "plain frame of play", 4.0) for name in LIGHTING] + [
    ("flamethrower fight 80/30", "fight's bare frame", 2.5),
    ("500 particles, 50 shots, 4 explosions", None, 1.0),
    ("100 chasers' step", None, 0.5),
    ("3-frame headless run", None, 40.0),
    ("start-up to first floor drawn", None, 20.0),
    ("first floor build", None, 1.0),
    ("peak memory after 100 floors, times the title's", None, 1.10),
]

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run_program(build, program):
    """The program's results as Google Benchmark writes them in JSON; None when it is missing or fails."""
    path = os.path.abspath(os.path.join(build, program))
    if not os.access(path, os.X_OK):
        return None
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        done = subprocess.run([path, f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                              cwd=build, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            print(f"{path} failed with status {done.returncode}", file=sys.stderr)
            return None
        return json.load(out)["benchmarks"]


def figure_of(results, benchmark, counter):
    """A benchmark's median (its only run when it is not repeated) in ms, or the counter's value."""
    for entry in results or []:
        name = entry["name"]
        if name != benchmark and not name.startswith(benchmark + "/"):
            continue
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        if entry.get("error_occurred"):
            return None
        if counter:
            return entry.get(counter)
        return entry["real_time"] * TO_MS[entry["time_unit"]]
    return None


def measure(build):
    """One round: every program run once, every figure taken from it."""
    programs = {program for program, _, _ in FIGURES.values()}
    results = {program: run_program(build, program) for program in sorted(programs)}
    figures = {name: figure_of(results[program], benchmark, counter)
               for name, (program, benchmark, counter) in FIGURES.items()}
    return {"load": os.getloadavg()[0], "figures": figures}


def cell(run, name, against):
    value = run["figures"].get(name)
    if value is None:
        return "-"
    if against is None:
        return f"{value:.3g}"
    base = run["figures"].get(against)
    return f"{value:.3g} ({value / base:.2f}x)" if base else f"{value:.3g}"


def met(run, name, against, most):
    value = run["figures"].get(name)
    base = 1.0 if against is None else run["figures"].get(against)
    return value is not None and bool(base) and value / base <= most


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--before", help="a build of the code before a change, run in turn with BUILD")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()

    builds = [("before", args.before)] if args.before else []
    builds.append(("now", args.build))
    runs = {label: [] for label, _ in builds}
    for r in range(args.rounds):
        for label, build in builds:
            print(f"round {r + 1} of {args.rounds}: {label} ({build})", file=sys.stderr)
            runs[label].append(measure(build))

    headers = [f"{label} {k + 1}" for label, _ in builds for k in range(args.rounds)]
    print("| benchmark (medians, ms unless named) | " + " | ".join(headers) + " | goal | met now |")
    print("|---" * (len(headers) + 3) + "|")
    print("| load | " + " | ".join(f"{run['load']:.1f}" for label, _ in builds for run in runs[label]) + " | | |")
    all_met = True
    shown = set()
    for name, against, most in GOALS:
        if against and against not in shown:
            shown.add(against)
            print(f"| {against} | " + " | ".join(cell(run, against, None) for label, _ in builds
                                                 for run in runs[label]) + " | | |")
        rounds_met = sum(met(run, name, against, most) for run in runs["now"])
        all_met = all_met and rounds_met == args.rounds
        goal = f"<= {most:g}x" if against else f"<= {most:g}"
        print(f"| {name} | " + " | ".join(cell(run, name, against) for label, _ in builds for run in runs[label]) +
              f" | {goal} | {rounds_met} of {args.rounds} |")
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())

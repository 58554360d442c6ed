#!/usr/bin/env python3
"""Writes COUNT race files of 14 runners with 3 past races each into FOLDER,
in the canonical form the program writes, with varied values (a fixed seed,
so every run makes the same files).

Usage: bench/make_race_files.py FOLDER [COUNT]   (COUNT default 10000)
"""
import os
import random
import sys

COURSES = ["CATTERICK", "CARTMEL", "YORK", "FAKENHAM", "REDCAR", "PLUMPTON",
           "LINGFIELD PARK", "FONTWELL PARK", "NEWMARKET", "ASCOT"]
TYPES = ["flat", "hurdle", "chase"]


def race_file(rng, n):
    kind = TYPES[n % 3]
    lines = [
        "# TURFOMEX race file: one race as typed, the runners in card order and each",
        "# runner's past races most recent first (a runner without any has no record).",
        "turfomex = 1", "", "[race]", f'type = "{kind}"',
        f'course = "{rng.choice(COURSES)}"', f"day = {rng.randint(1, 28)}",
        f"month = {rng.randint(1, 12)}",
        f'time = "{rng.randint(1, 9)}.{rng.choice(["00", "15", "30", "45"])}"',
        f"furlongs = {rng.randint(5, 12) if kind == 'flat' else rng.randint(16, 32)}",
    ]
    for r in range(14):
        weight = rng.randint(112, 168)
        lines += ["", "[[runners]]", f'name = "RUNNER {n} NUMBER {r + 1}"',
                  f"age = {rng.randint(2, 9)}", f'weight = "{weight // 14}-{weight % 14}"']
        if kind == "flat":
            lines.append(f"draw = {r + 1}")
        lines.append(f'price = "{rng.randint(1, 33)}/{rng.choice([1, 1, 2, 4])}"')
        for k in range(3):
            lines += ["", "[[runners.form]]"]
            if k == 0:
                lines += [f"day = {rng.randint(1, 28)}", f"month = {rng.randint(1, 12)}"]
            lines += [f'course = "{rng.choice(COURSES)}"', f"furlongs = {rng.randint(5, 32)}",
                      f"prize = {rng.randint(1000, 60000)}", f"going = {rng.randint(1, 6)}",
                      f"placing = {rng.randint(0, 9)}",
                      f'sp = "{rng.randint(1, 25)}/{rng.choice([1, 1, 2, 4])}"']
    return "\n".join(lines) + "\n"


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(1979)
    for n in range(count):
        with open(os.path.join(folder, f"race-{n:05d}.toml"), "w") as out:
            out.write(race_file(rng, n))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Tunes kolmaret-engine's evaluation weights by SPSA over self-play matches.

Each iteration perturbs every tuned weight by +c_k or -c_k (random signs),
plays a few games of kolmaret-match between the two engines and moves the
weights along the score difference. The worth of a line holding one piece
stays fixed as the scale. The same --seed gives the same signs and the same
openings; with a move time the games themselves still depend on timing, so
only a --level below 5 (a fixed depth on one thread) repeats a run exactly.

Example:
  tools/tune/spsa.py --engine build/kolmaret-engine --match build/kolmaret-match \\
      --iterations 600 --seed 1 --pace "--movetime 40"
"""

import argparse
import math
import random
import re
import shlex
import subprocess
import sys
import time

# name, start (the engine's defaults), perturbation c at the first iteration, least, most
PARAMETERS = [
    ("line2", 6, 2.0, 1, 60),
    ("line3", 30, 6.0, 2, 300),
    ("line4", 150, 25.0, 10, 400),
    ("doubleThreat", 2500, 300.0, 200, 5000),
    ("shiftToFive", 1250, 200.0, 0, 5000),
    ("tempo", 8, 4.0, 0, 100),
]
LINE1 = 1  # fixed: the scale of the others

RESULT = re.compile(r"^A wins (\d+), losses (\d+), draws (\d+) in (\d+) games")


def weights_argument(theta):
    values = [LINE1] + [int(round(min(max(t, lo), hi))) for t, (_, _, _, lo, hi) in zip(theta, PARAMETERS)]
    return ",".join(str(v) for v in values)


def play(args, plus, minus, seed):
    """Plays θ+ (engine A) against θ− (engine B); returns wins, losses, draws of A."""
    command = [args.match, f"{args.engine} --weights {plus}", f"{args.engine} --weights {minus}",
               "--games", str(args.games), "--seed", str(seed), "--opening-plies", str(args.opening_plies),
               "--concurrency", str(args.concurrency)] + shlex.split(args.pace)
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    for line in done.stdout.splitlines():
        found = RESULT.match(line)
        if found:
            return tuple(int(found.group(i)) for i in (1, 2, 3))
    sys.exit(f"spsa: no result from kolmaret-match (exit {done.returncode}): {done.stdout[-500:]}{done.stderr[-500:]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", required=True, help="the kolmaret-engine program")
    parser.add_argument("--match", required=True, help="the kolmaret-match program")
    parser.add_argument("--iterations", type=int, default=600)
    parser.add_argument("--games", type=int, default=4, help="games per iteration, even (pairs alternate the layouts)")
    parser.add_argument("--pace", default="--movetime 40", help="kolmaret-match's limit options")
    parser.add_argument("--opening-plies", type=int, default=4)
    parser.add_argument("--concurrency", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1, help="signs and openings")
    parser.add_argument("--alpha", type=float, default=0.602)
    parser.add_argument("--gamma", type=float, default=0.101)
    parser.add_argument("--A", type=float, default=None, help="stability constant; default a tenth of the iterations")
    parser.add_argument("--a", type=float, default=None,
                        help="step gain in units of each weight's c; default so that the first step is 0.2 c "
                             "for a score difference of 1")
    parser.add_argument("--start", default=None, help="weights to start from, as --weights takes them")
    args = parser.parse_args()
    if args.games < 2 or args.games % 2 != 0 or args.iterations < 1:
        sys.exit("spsa: --games must be even and at least 2, --iterations at least 1")

    big_a = args.A if args.A is not None else 0.1 * args.iterations
    a = args.a if args.a is not None else 0.2 * 2 * (big_a + 1) ** args.alpha
    theta = [float(p[1]) for p in PARAMETERS]
    if args.start:
        values = [int(v) for v in args.start.split(",")]
        if len(values) != len(PARAMETERS) + 1 or values[0] != LINE1:
            sys.exit("spsa: --start takes seven weights, the first 1")
        theta = [float(v) for v in values[1:]]
    signs = random.Random(args.seed)

    print(f"# spsa iterations {args.iterations} games {args.games} pace '{args.pace}' opening-plies "
          f"{args.opening_plies} seed {args.seed} alpha {args.alpha} gamma {args.gamma} A {big_a:g} a {a:.4f}")
    print("# c (first iteration): " + " ".join(f"{p[0]}={p[2]:g}" for p in PARAMETERS))
    print(f"# start {weights_argument(theta)}")
    print("# k match-seed c_k a_k plus minus +W-L=D y theta")
    sys.stdout.flush()
    started = time.monotonic()
    for k in range(1, args.iterations + 1):
        c_k = 1.0 / k ** args.gamma  # in units of each weight's c
        a_k = a / (big_a + k) ** args.alpha
        delta = [signs.choice((-1, 1)) for _ in PARAMETERS]
        plus = [t + c_k * p[2] * d for t, p, d in zip(theta, PARAMETERS, delta)]
        minus = [t - c_k * p[2] * d for t, p, d in zip(theta, PARAMETERS, delta)]
        match_seed = args.seed * 100000 + k
        wins, losses, draws = play(args, weights_argument(plus), weights_argument(minus), match_seed)
        y = (wins - losses) / (wins + losses + draws)  # θ+'s points minus θ−'s, per game
        for i, (_, _, c, lo, hi) in enumerate(PARAMETERS):
            theta[i] += a_k * c * y / (2 * c_k) * delta[i]
            theta[i] = min(max(theta[i], lo), hi)
        print(f"{k} {match_seed} {c_k:.4f} {a_k:.4f} {weights_argument(plus)} {weights_argument(minus)} "
              f"+{wins}-{losses}={draws} {y:+.3f} " + ",".join(f"{t:.2f}" for t in theta))
        sys.stdout.flush()
    print(f"# final {weights_argument(theta)} after {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""What the hardening costs (stack protector, _FORTIFY_SOURCE, stack-clash and
control-flow protection, -z now): the frame-cost and start-up benchmarks of a
hardened build and of one made with -DVINDREL_HARDEN=OFF, run by turns in one run
so that both see the same machine. Each round runs bench_gameplay (the update and
the software draw of the largest fields, and SDL's straight draw of them, which
the hardening does not touch: it shows what the machine's noise alone gives) and
one bench_startup cycle from each build, the order alternating. It prints, per
figure, hardened / unhardened round by round as min / median / max.

    DISPLAY=:93 bench/hardening_cost.py build build-unhardened [rounds]

Both folders must be built with the benchmarks (build-unhardened:
cmake -S . -B build-unhardened -DVINDREL_HARDEN=OFF -DVINDREL_TESTS=OFF).
"""

import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

FIELDS = ("3750", "15000")
FRAME = [f"BM_PlayUpdate/{n}" for n in FIELDS] + [f"BM_PlayDraw_Software/{n}" for n in FIELDS] \
    + [f"BM_SdlDraw_Software/{n}" for n in FIELDS]
STARTUP = re.compile(r"^(HARD_TL \d: first frame, game / anchor|minimal SDL window: first "
                     r"frame)\s+min\s+([\d.]+)", re.M)


def frame_costs(build):
    """The median time of each frame benchmark, in ns."""
    filter_ = "^(" + "|".join(FRAME) + ")$"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([str(build / "bench/bench_gameplay"), f"--benchmark_filter={filter_}",
                        "--benchmark_repetitions=3", "--benchmark_min_time=0.2",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       capture_output=True, check=True,
                       env=dict(os.environ, VINDREL_GAME_DIR=str(build / "game")))
        report = json.load(out)
    return {b["run_name"]: b["real_time"] for b in report["benchmarks"]
            if b.get("aggregate_name") == "median"}


def startup(build):
    """One start-up cycle of each renderer: first frame, game / anchor (and the anchor in ms)."""
    done = subprocess.run([str(build / "bench/bench_startup"), "1", str(build / "game")],
                          capture_output=True, text=True, check=True)
    return {name: float(value) for name, value in STARTUP.findall(done.stdout)}


def spread(values):
    return f"{min(values):.3f} / {statistics.median(values):.3f} / {max(values):.3f}"


def main():
    hardened, plain = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    ratios = {}
    for i in range(rounds):
        order = (hardened, plain) if i % 2 == 0 else (plain, hardened)
        figures = {}
        for build in order:
            figures[build] = {**frame_costs(build), **startup(build)}
        for name, value in figures[hardened].items():
            ratios.setdefault(name, []).append(value / figures[plain][name])
        print(f"round {i + 1} of {rounds} done", file=sys.stderr)
    print(f"{rounds} rounds; hardened / unhardened, min / median / max")
    for name, values in sorted(ratios.items()):
        print(f"  {name:45s} {spread(values)}")


if __name__ == "__main__":
    main()

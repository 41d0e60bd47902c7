#!/usr/bin/env python3
"""check: the full check of a project file (profile-probe check with the TSN
base-device model, under which the generated profile has no error) at each size, and how it scales: the CPU time of
2N members over that of N (goal <= 2.1). Times on a busy machine are noisy,
so the sizes run interleaved, one run of each size per round for
BENCH_REPEAT rounds (default 3): a change of the machine's load hits every
size alike. The least CPU time of each size counts, and the median of the
rounds' own ratios is shown beside it. With BENCH_CALLGRIND=1 the
instructions of each check are counted as well (valgrind), and their ratio
per doubling is shown beside the time's."""
import math
import os
import sys

import benchlib


def main():
    build = benchlib.Build(sys.argv)
    try:
        callgrind = os.environ.get("BENCH_CALLGRIND") == "1"
        sizes = benchlib.sizes()
        commands = {}
        for n in sizes:
            commands[n] = [build.probe, "check", benchlib.project_file(build, n), "--model", "VXNEOrrery.so"]
        # Round by round: each size once per round.
        samples = {n: [] for n in sizes}
        for _ in range(benchlib.repeats()):
            for n in sizes:
                samples[n] += benchlib.runs(commands[n], 1)

        benchlib.header("check", ["members", "file", "check s", "t(N)/t(N/2)", "median ratio", "mem/file", "read s"]
                        + (["instructions", "i(N)/i(N/2)"] if callgrind else []))
        previous = None
        worst = 0.0
        for n in sizes:
            path = commands[n][2]
            size = os.path.getsize(path)
            best = min(samples[n], key=lambda sample: sample.cpu)
            read = benchlib.measure([build.probe, "read", path])
            counted = benchlib.instructions(commands[n]) if callgrind else None
            growth = ""
            paired = ""
            counted_growth = ""
            if previous and previous[0] * 2 == n:
                growth = best.cpu / previous[1].cpu
                paired = benchlib.median([a.cpu / b.cpu for a, b in zip(samples[n], samples[previous[0]])])
                worst = max(worst, growth)
                if counted and previous[2]:
                    counted_growth = counted / previous[2]
            extra = ["%.0f M" % (counted / 1e6), counted_growth] if callgrind else []
            benchlib.row([n, benchlib.megabytes(size), best.cpu, growth, paired, best.peak / size, read.cpu] + extra)
            previous = (n, best, counted)
        first = min(samples[sizes[0]], key=lambda sample: sample.cpu).cpu
        last = min(samples[sizes[-1]], key=lambda sample: sample.cpu).cpu
        doublings = math.log2(sizes[-1] / sizes[0])
        if doublings > 0:
            # One noisy size in the middle sways two neighbouring ratios in
            # opposite directions; the range as a whole does not.
            print("  growth per doubling over %d to %d members: %.2f" % (sizes[0], sizes[-1],
                                                                         (last / first) ** (1 / doublings)))
        print("  growth per doubling %.2f (goal <= 2.1): %s" % (worst, "met" if worst <= 2.1 else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

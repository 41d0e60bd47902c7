#!/usr/bin/env python3
"""check: the full check of a project file (profile-probe check with the TSN
base-device model, under which the generated profile has no error) at each size, and how it scales: the CPU time of
2N members over that of N (goal <= 2.1). Times on a busy machine are noisy:
with BENCH_CALLGRIND=1 the instructions of each check are counted as well
(valgrind), and their ratio per doubling is shown beside the time's."""
import os
import sys

import benchlib


def main():
    build = benchlib.Build(sys.argv)
    try:
        callgrind = os.environ.get("BENCH_CALLGRIND") == "1"
        benchlib.header("check", ["members", "file", "check s", "t(N)/t(N/2)", "mem/file", "read s"]
                        + (["instructions", "i(N)/i(N/2)"] if callgrind else []))
        previous = None
        worst = 0.0
        for n in benchlib.sizes():
            path = benchlib.project_file(build, n)
            size = os.path.getsize(path)
            command = [build.probe, "check", path, "--model", "VXNEOrrery.so"]
            sample = benchlib.measure(command)
            read = benchlib.measure([build.probe, "read", path])
            counted = benchlib.instructions(command) if callgrind else None
            growth = ""
            counted_growth = ""
            if previous and previous[0] * 2 == n:
                factor = sample.cpu / previous[1]
                worst = max(worst, factor)
                growth = factor
                if counted and previous[2]:
                    counted_growth = counted / previous[2]
            extra = ["%.0f M" % (counted / 1e6), counted_growth] if callgrind else []
            benchlib.row([n, benchlib.megabytes(size), sample.cpu, growth, sample.peak / size, read.cpu] + extra)
            previous = (n, sample.cpu, counted)
        print("  growth per doubling %.2f (goal <= 2.1): %s" % (worst, "met" if worst <= 2.1 else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""check: the full check of a project file (profile-probe check with the TSN
base-device model, under which the generated profile has no error) at each size, and how it scales: the CPU time of
2N members over that of N (goal <= 2.2)."""
import os
import sys

import benchlib


def main():
    build = benchlib.Build(sys.argv)
    try:
        benchlib.header("check", ["members", "file", "check s", "t(N)/t(N/2)", "mem/file", "read s"])
        previous = None
        worst = 0.0
        for n in benchlib.sizes():
            path = benchlib.project_file(build, n)
            size = os.path.getsize(path)
            sample = benchlib.measure([build.probe, "check", path, "--model", "VXNEOrrery.so"])
            read = benchlib.measure([build.probe, "read", path])
            growth = ""
            if previous and previous[0] * 2 == n:
                factor = sample.cpu / previous[1]
                worst = max(worst, factor)
                growth = factor
            benchlib.row([n, benchlib.megabytes(size), sample.cpu, growth, sample.peak / size, read.cpu])
            previous = (n, sample.cpu)
        print("  growth per doubling %.2f (goal <= 2.2): %s" % (worst, "met" if worst <= 2.2 else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""import: the largest EDS and the largest GSD file of the test fixtures
imported by `profile-probe import` (the whole process: start, plug-ins,
import, writing the new profile), goal <= 40 ms of wall time.

The runs are short and the machine may be busy, so each file is run
BENCH_IMPORT_RUNS times (default 21) and the medians are shown beside the
fastest run; with valgrind installed the instruction count of one run is
shown as well (it repeats where times do not). The probe uses the first
profile type of the build's program folder."""
import os
import sys

import benchlib

FIXTURES = os.path.join(benchlib.SOURCE, "tests", "data", "translate")


def largest(extensions):
    files = [os.path.join(FIXTURES, name) for name in os.listdir(FIXTURES)
             if os.path.splitext(name)[1].lower() in extensions]
    return max(files, key=os.path.getsize)


def main():
    build = benchlib.Build(sys.argv)
    try:
        count = int(os.environ.get("BENCH_IMPORT_RUNS", "21"))
        benchlib.header("import (whole process)", ["file", "bytes", "median wall", "median cpu", "least wall",
                                                   "instructions"])
        worst = 0.0
        for extensions in ((".eds",), (".gsd", ".gse", ".gsg", ".gsf", ".gsi", ".gsp", ".gss")):
            path = largest(extensions)
            out = os.path.join(build.work, "imported.kvdproj")
            command = [build.probe, "import", path, out]
            samples = benchlib.runs(command, count)
            wall = benchlib.median([s.wall for s in samples])
            worst = max(worst, wall)
            counted = benchlib.instructions(command)
            benchlib.row([os.path.basename(path), os.path.getsize(path), wall * 1000, benchlib.median(
                [s.cpu for s in samples]) * 1000, min(s.wall for s in samples) * 1000,
                          "%.1f M" % (counted / 1e6) if counted else "-"])
        print("  times in ms; median wall %.1f ms (goal <= 40): %s" % (worst * 1000, "met" if worst <= 0.040
                                                                      else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""import: the largest EDS and the largest GSD file of the test fixtures
imported by `profile-probe import` (the whole process: start, plug-ins,
import, writing the new profile), goal <= 40 ms of wall time.

The runs are short and the machine may be busy, so each file is run
BENCH_IMPORT_RUNS times (default 21) and the medians are shown beside the
fastest run; with valgrind installed the instruction count of one run is
shown as well (it repeats where times do not). The probe uses the first
profile type of the build's program folder. The runs are interleaved, one
of each per round, with a last row that runs the probe without a command:
the start of a process with Qt Core and its libraries, which no import can
go below."""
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
        out = os.path.join(build.work, "imported.kvdproj")
        rows = []
        for extensions in ((".eds",), (".gsd", ".gse", ".gsg", ".gsf", ".gsi", ".gsp", ".gss")):
            path = largest(extensions)
            rows.append((os.path.basename(path), os.path.getsize(path), [build.probe, "import", path, out], (0,)))
        rows.append(("(start only)", "-", [build.probe], (2,)))
        # Round by round, one run of each: a change of the machine's load
        # hits the imports and the bare start alike.
        samples = [[] for _ in rows]
        for _ in range(count):
            for i, (_, _, command, expect) in enumerate(rows):
                samples[i] += benchlib.runs(command, 1, expect=expect)
        worst = 0.0
        for (name, size, command, expect), taken in zip(rows, samples):
            wall = benchlib.median([s.wall for s in taken])
            if expect == (0,):
                worst = max(worst, wall)
            counted = benchlib.instructions(command, expect=expect)
            benchlib.row([name, size, wall * 1000, benchlib.median([s.cpu for s in taken]) * 1000,
                          min(s.wall for s in taken) * 1000, "%.1f M" % (counted / 1e6) if counted else "-"])
        print("  times in ms; median wall %.1f ms (goal <= 40): %s" % (worst * 1000, "met" if worst <= 0.040
                                                                      else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

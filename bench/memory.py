#!/usr/bin/env python3
"""memory: does memory come back? `profile-probe memory-cycle` opens a
generated project file, exports it as a profile file on the road of Export
Without Check and closes it, BENCH_CYCLES times (default 10) in one process, as
the window's File > Open, Export Without Check and Close do, and prints the
resident memory (VmRSS) and the allocator's bytes in live blocks and held
from the system before each open and after each close. Sizes come from
BENCH_MEMORY_SIZES (default "80000" members).

Goals: from the second close on, resident memory grows by less than 10 MB
over the cycles; after each close, the bytes in live blocks are within 5 %
of those before that cycle's open."""
import os
import sys

import benchlib

GOAL_GROWTH_MB = 10.0
GOAL_IN_USE = 0.05


def main():
    build = benchlib.Build(sys.argv)
    cycles = int(os.environ.get("BENCH_CYCLES", "10"))
    sizes = [int(n) for n in os.environ.get("BENCH_MEMORY_SIZES", "80000").split()]
    try:
        for n in sizes:
            path = benchlib.project_file(build, n)
            out = os.path.join(build.work, "cycle.kvdp")
            text = benchlib.run_checked(benchlib.pinned([build.probe, "memory-cycle", path, out, "--cycles",
                                                         str(cycles)])).decode()
            allocator = "?"
            opened, closed = {}, {}
            for line in text.splitlines():
                if line.startswith("allocator="):
                    allocator = line.split("=", 1)[1]
                    continue
                fields = dict(part.split("=") for part in line.split())
                target = opened if "open" in fields else closed
                target[int(fields.get("open", fields.get("closed")))] = fields
            benchlib.header("memory: open, export, close of %d members (%s), %s" %
                            (n, benchlib.megabytes(os.path.getsize(path)), allocator),
                            ["cycle", "resident MB", "in use MB", "held MB", "in use vs open"])
            worst_in_use = 0.0
            for cycle in sorted(closed):
                before = int(opened[cycle]["in_use_kb"])
                after = int(closed[cycle]["in_use_kb"])
                change = (after - before) / before if before else 0.0
                worst_in_use = max(worst_in_use, abs(change))
                benchlib.row([cycle, "%.1f" % (int(closed[cycle]["resident_kb"]) / 1024),
                              "%.1f" % (after / 1024), "%.1f" % (int(closed[cycle]["held_kb"]) / 1024),
                              "%+.1f %%" % (100 * change)])
            first = int(opened[1]["resident_kb"])
            print("  before the first open: resident %.1f MB, in use %.1f MB" %
                  (first / 1024, int(opened[1]["in_use_kb"]) / 1024))
            if len(closed) >= 2:
                growth = (int(closed[max(closed)]["resident_kb"]) - int(closed[2]["resident_kb"])) / 1024
                print("  resident growth after the second cycle %.1f MB (goal < %.0f): %s" %
                      (growth, GOAL_GROWTH_MB, "met" if growth < GOAL_GROWTH_MB else "NOT met"))
            print("  in use after a close %.1f %% from before the open (goal within %.0f %%): %s" %
                  (100 * worst_in_use, 100 * GOAL_IN_USE, "met" if worst_in_use <= GOAL_IN_USE else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

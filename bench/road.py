#!/usr/bin/env python3
"""road: the peak resident memory of the profile file's road beside the
read of the same project file. The read is `profile-probe read` (parse,
build the profile, load every part); the export is the batch
`Tallisker -C EXPORT` (read, check, write the profile file); F7 is
`profile-probe check` with the TSN base-device model (read, check). Sizes
come from BENCH_ROAD_SIZES (default "20000 80000" members).

Goal: the export's and F7's peak within 1.15 x the read's. A row over it
prints OVER and the exit status is 1. With BENCH_CALLGRIND=1 the
instructions of the export are counted as well (valgrind)."""
import os
import shutil
import sys

import benchlib

GOAL = 1.15


def main():
    build = benchlib.Build(sys.argv)
    over = False
    try:
        callgrind = os.environ.get("BENCH_CALLGRIND") == "1"
        program = build.program()
        out = os.path.join(build.work, "road")
        os.makedirs(out, exist_ok=True)
        sizes = [int(n) for n in os.environ.get("BENCH_ROAD_SIZES", "20000 80000").split()]
        benchlib.header("road: peak resident memory beside the read of the same file",
                        ["members", "file", "read MB", "export MB", "export/read", "F7 MB", "F7/read", "goal"]
                        + (["export instr."] if callgrind else []))
        for n in sizes:
            path = benchlib.project_file(build, n)
            read = benchlib.measure([build.probe, "read", path])
            export_command = [program, "-C", "EXPORT", "-T", path, "-O", out]
            export = benchlib.measure(export_command)
            check = benchlib.measure([build.probe, "check", path, "--model", "VXNEOrrery.so"])
            export_ratio = export.peak / read.peak
            check_ratio = check.peak / read.peak
            met = export_ratio <= GOAL and check_ratio <= GOAL
            over = over or not met
            extra = []
            if callgrind:
                counted = benchlib.instructions(export_command)
                extra = ["%.0f M" % (counted / 1e6) if counted else "?"]
            benchlib.row([n, benchlib.megabytes(os.path.getsize(path)), "%.1f" % (read.peak / 2**20),
                          "%.1f" % (export.peak / 2**20), "%.2f" % export_ratio, "%.1f" % (check.peak / 2**20),
                          "%.2f" % check_ratio, "met" if met else "OVER"] + extra)
        print("  export and F7 peak within %.2f x the read's: %s" % (GOAL, "NOT met (OVER)" if over else "met"))
        shutil.rmtree(out, ignore_errors=True)
    finally:
        build.close()
    sys.exit(1 if over else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""shapes: F7 and Export on the shapes of profile the check finds hardest,
beside the read of the same file. `bench/gen_shapes.py` writes each shape
into a copy of the complete project tests/data/shell/export-ok.kvdproj:

  chain    COMM_IF_PARAMETER parts of one member, each member's REF naming
           the next part's member (BENCH_CHAIN_PARTS, default
           "8000 16000 32000"); a COMM_IF_PARAMETER's REF may name only a
           BLOCK_PARAMETER member, so the check reports an error per part
           and the export ends after the check
  star     messages whose TARGET is "P16.*", a part of 16 members
           (BENCH_STAR_MESSAGES, default "16000 32000 64000")
  targets  messages whose TARGET lists 32 members
           (BENCH_LIST_MESSAGES, default "4000 8000 16000")
  replace  device-information replacement parts, each a copy of DEVICE_INFO
           (BENCH_REPLACE_PARTS, default "250 500 1000")

BENCH_SHAPES picks some of them (default all four). On each file it runs the
read (`profile-probe read`), F7's check (`profile-probe check --model
VXNEOrrery.so`, the window's road) and the console export (`Tallisker -C
EXPORT`, read, check and write), each a whole process, round by round,
BENCH_REPEAT rounds (default 3): the least CPU time (user + system) of each
counts, and the least peak resident memory (it hardly moves from run to run).

Goals, on every shape and size: the check's and the export's peak within
1.15 x the read's; their CPU time within 3 x the read's; each doubling at
most 2.1 x the time of the half. A row over a goal prints OVER, and the exit
status is 1 (with BENCH_JUDGE=0, 0 all the same: bench/shapes_smoke.py, which
the test command runs at tiny sizes, judges no goal)."""
import os
import shutil
import sys

import benchlib

GOAL_PEAK = 1.15
GOAL_RATIO = 3.0
GOAL_GROWTH = 2.1
SHAPES = (("chain", "BENCH_CHAIN_PARTS", "8000 16000 32000"),
          ("star", "BENCH_STAR_MESSAGES", "16000 32000 64000"),
          ("targets", "BENCH_LIST_MESSAGES", "4000 8000 16000"),
          ("replace", "BENCH_REPLACE_PARTS", "250 500 1000"))


def shape_file(build, shape, n):
    path = os.path.join(build.work, "%s%d.kvdproj" % (shape, n))
    benchlib.run_checked([sys.executable, os.path.join(benchlib.HERE, "gen_shapes.py"), shape, str(n), path])
    return path


def main():
    build = benchlib.Build(sys.argv)
    over = False
    try:
        program = build.program()
        out = os.path.join(build.work, "export")
        os.makedirs(out, exist_ok=True)
        chosen = os.environ.get("BENCH_SHAPES", " ".join(shape for shape, _, _ in SHAPES)).split()
        cases = []
        for shape, variable, default in SHAPES:
            if shape in chosen:
                for n in [int(n) for n in os.environ.get(variable, default).split()]:
                    cases.append((shape, n, shape_file(build, shape, n)))

        steps = {
            "read": lambda path: [build.probe, "read", path],
            "check": lambda path: [build.probe, "check", path, "--model", "VXNEOrrery.so"],
            "export": lambda path: [program, "-C", "EXPORT", "-T", path, "-O", out],
        }
        samples = {(case, step): [] for case in range(len(cases)) for step in steps}
        for _ in range(benchlib.repeats()):
            for i, (_, _, path) in enumerate(cases):
                for step, command in steps.items():
                    # The chain's REF items name no BLOCK_PARAMETER member, so
                    # its check finds errors and the export stops there (1).
                    samples[(i, step)] += benchlib.runs(command(path), 1, expect=(0, 1) if step == "export" else (0,))

        benchlib.header("F7 and Export on hard shapes (CPU s and peak MB, least of %d)" % benchlib.repeats(),
                        ["shape", "n", "file", "read s", "read MB", "check s", "check/read", "t(N)/t(N/2)",
                         "check MB", "peak/read", "export s", "export/read", "t(N)/t(N/2)", "export MB",
                         "peak/read", "goals"])
        previous = {}
        for i, (shape, n, path) in enumerate(cases):
            cpu = {step: min(sample.cpu for sample in samples[(i, step)]) for step in steps}
            peak = {step: min(sample.peak for sample in samples[(i, step)]) for step in steps}
            before = previous.get(shape)
            growth = {}
            met = True
            for step in ("check", "export"):
                growth[step] = ""
                if before and before[0] * 2 == n:
                    growth[step] = cpu[step] / before[1][step]
                    met = met and growth[step] <= GOAL_GROWTH
                met = met and cpu[step] <= GOAL_RATIO * cpu["read"] and peak[step] <= GOAL_PEAK * peak["read"]
            over = over or not met
            benchlib.row([shape, n, benchlib.megabytes(os.path.getsize(path)), cpu["read"],
                          "%.1f" % (peak["read"] / 2**20), cpu["check"], cpu["check"] / cpu["read"], growth["check"],
                          "%.1f" % (peak["check"] / 2**20), "%.2f" % (peak["check"] / peak["read"]), cpu["export"],
                          cpu["export"] / cpu["read"], growth["export"], "%.1f" % (peak["export"] / 2**20),
                          "%.2f" % (peak["export"] / peak["read"]), "met" if met else "OVER"])
            previous[shape] = (n, cpu)
        print("  goals: peak <= %.2f x the read's, time <= %.0f x the read's, each doubling <= %.1f x: %s"
              % (GOAL_PEAK, GOAL_RATIO, GOAL_GROWTH, "NOT met (OVER)" if over else "met"))
        shutil.rmtree(out, ignore_errors=True)
    finally:
        build.close()
    return 1 if over and os.environ.get("BENCH_JUDGE", "1") != "0" else 0


if __name__ == "__main__":
    sys.exit(main())

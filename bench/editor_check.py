#!/usr/bin/env python3
"""editor_check: F7 and Export on the two editors' own output. The build's
`editor-output` writes N rows of the parameter editor's OK in 16 categories
(BENCH_PARAM_ROWS, default "470 940 1880 3760 7520") and N commands of the
command editor's OK (BENCH_COMMANDS, default "512 1024 2048 4096 8192")
into copies of the complete project tests/data/shell/export-ok.kvdproj. The
rows are what OK accepts: it refuses a category of more than 480 words and
more than 16 categories (one command sequence chains at most 16), so 16
categories of 470 rows (some of two words) are the most one OK writes. On
each file it times the read (`profile-probe read`), F7's check
(`profile-probe check --model VXNEOrrery.so`, the window's road) and the
console export (`Tallisker -C EXPORT`, read, check and write), each a whole
process, in CPU time (user + system), and takes their peak resident memory.
The sizes run round by round, BENCH_REPEAT rounds (default 3), and the least
CPU time and the least peak of each count: a change of the machine's load
hits every size alike.

Goals: each doubling of the rows or commands at most 2.1 x the time of the
half, the check and the export each within 3 x the read of the same file
in time and within 1.15 x its peak memory. With BENCH_CALLGRIND=1 the
instructions of the read and the check are counted as well (valgrind; they
repeat on a busy machine), with their ratio. Exit status 1 when a goal is
not met."""
import os
import subprocess
import sys

import benchlib

GOAL_GROWTH = 2.1
GOAL_RATIO = 3.0
GOAL_PEAK = 1.15
BASE = os.path.join(benchlib.SOURCE, "tests", "data", "shell", "export-ok.kvdproj")


def counts(name, default):
    return [int(n) for n in os.environ.get(name, default).split()]


def main():
    build = benchlib.Build(sys.argv)
    failed = False
    try:
        callgrind = os.environ.get("BENCH_CALLGRIND") == "1"
        writer = os.path.join(build.folder, "tools", "editor-output")
        if not os.path.exists(writer):
            sys.exit("missing %s: cmake --build %s --target editor-output" % (writer, build.folder))
        program = build.program()
        out = os.path.join(build.work, "export")
        os.makedirs(out, exist_ok=True)
        cases = []
        for kind, sizes in (("params", counts("BENCH_PARAM_ROWS", "470 940 1880 3760 7520")),
                            ("commands", counts("BENCH_COMMANDS", "512 1024 2048 4096 8192"))):
            for n in sizes:
                path = os.path.join(build.work, "%s%d.kvdproj" % (kind, n))
                benchlib.run_checked([writer, kind, str(n), BASE, path])
                cases.append((kind, n, path))

        steps = {
            "read": lambda path: [build.probe, "read", path],
            "check": lambda path: [build.probe, "check", path, "--model", "VXNEOrrery.so"],
            "export": lambda path: [program, "-C", "EXPORT", "-T", path, "-O", out],
        }
        samples = {(case, step): [] for case in range(len(cases)) for step in steps}
        for _ in range(benchlib.repeats()):
            for i, (_, _, path) in enumerate(cases):
                for step, command in steps.items():
                    samples[(i, step)] += benchlib.runs(command(path), 1)

        benchlib.header("F7 and Export on the editors' own output (CPU s, least of %d)" % benchlib.repeats(),
                        ["editor", "rows", "file", "read s", "check s", "check/read", "t(N)/t(N/2)", "export s",
                         "export/read", "t(N)/t(N/2)", "read MB", "check peak", "export peak"] + (["read instr.", "check instr.", "i check/read"]
                                                         if callgrind else []))
        previous = {}
        for i, (kind, n, path) in enumerate(cases):
            best = {step: min(sample.cpu for sample in samples[(i, step)]) for step in steps}
            peak = {step: min(sample.peak for sample in samples[(i, step)]) for step in steps}
            growth = {}
            before = previous.get(kind)
            for step in ("check", "export"):
                growth[step] = ""
                if before and before[0] * 2 == n:
                    growth[step] = best[step] / before[1][step]
                    failed = failed or growth[step] > GOAL_GROWTH
            failed = failed or best["check"] > GOAL_RATIO * best["read"] or best["export"] > GOAL_RATIO * best["read"]
            failed = failed or peak["check"] > GOAL_PEAK * peak["read"] or peak["export"] > GOAL_PEAK * peak["read"]
            extra = []
            if callgrind:
                read_i = benchlib.instructions(steps["read"](path))
                check_i = benchlib.instructions(steps["check"](path))
                extra = ["%.0f M" % (read_i / 1e6), "%.0f M" % (check_i / 1e6), check_i / read_i]
            benchlib.row([kind, n, benchlib.megabytes(os.path.getsize(path)), best["read"], best["check"],
                          best["check"] / best["read"], growth["check"], best["export"],
                          best["export"] / best["read"], growth["export"], "%.1f" % (peak["read"] / 2**20),
                          "%.2f x" % (peak["check"] / peak["read"]), "%.2f x" % (peak["export"] / peak["read"])]
                         + extra)
            previous[kind] = (n, best)
        print("  goals: each doubling <= %.1f x, check and export <= %.0f x the read's time and <= %.2f x its peak: %s"
              % (GOAL_GROWTH, GOAL_RATIO, GOAL_PEAK, "NOT met" if failed else "met"))
    finally:
        build.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""workview: the window with a large profile, offscreen (view-bench of the
build's tools/, which the build makes with the rest).

- opening the work view of a part of N members (BENCH_VIEW_SIZES, default
  "1250 2500 5000 10000 20000 40000"): seconds from the open request to the
  painted view (wall and CPU time; on a busy machine the CPU time is the
  one that repeats), the ratio of the CPU time to the size before (per
  doubling), and the resident
  memory the open profile and view add to the window with no profile, per
  file size;
- rebuilding the tree pane of a profile of S sections (BENCH_TREE_SECTIONS,
  default "500 1000 2000 5000").

BENCH_REPEAT runs of each (default 3); the one of least CPU time (view)
or wall time (tree) counts."""
import os
import subprocess
import sys

import benchlib

GOAL_OPEN_20K = 1.0
GOAL_DOUBLING = 2.2
GOAL_TREE_5K = 0.5
GOAL_MEMORY = 10.0


def run(tool, mode, path):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    best = None
    for _ in range(benchlib.repeats()):
        out = subprocess.run([tool, mode, path], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if out.returncode != 0:
            sys.exit("failed (%d): %s %s %s\n%s" % (out.returncode, tool, mode, path, out.stderr.decode(errors="replace")))
        values = dict(pair.split("=") for pair in out.stdout.decode().split())
        values = {k: float(v) for k, v in values.items()}
        key = "tree_s" if mode == "tree" else "open_cpu_s"
        if best is None or values[key] < best[key]:
            best = values
    return best


def sections_file(build, sections):
    path = os.path.join(build.work, "s%d.kvdproj" % sections)
    subprocess.run([sys.executable, os.path.join(benchlib.HERE, "gen_profile.py"), "10", path,
                    "--sections", str(sections)], check=True)
    return path


def main():
    build = benchlib.Build(sys.argv)
    tool = build.view_bench()
    try:
        sizes = [int(n) for n in os.environ.get("BENCH_VIEW_SIZES", "1250 2500 5000 10000 20000 40000").split()]
        benchlib.header("work view: open the part's view", ["members", "file", "open s", "open cpu s",
                                                           "per doubling", "added mem/file", "trimmed/file"])
        previous = None
        worst_doubling = 0.0
        open_20k = None
        memory_20k = None
        for n in sizes:
            path = benchlib.project_file(build, n)
            size = os.path.getsize(path)
            v = run(tool, "view", path)
            ratio = ""
            if previous and previous[0] * 2 == n and previous[1] > 0:
                ratio = v["open_cpu_s"] / previous[1]
                if n > 5000:
                    worst_doubling = max(worst_doubling, ratio)
            added = (v["open_kb"] - v["closed_kb"]) * 1024 / size
            trimmed = (v["open_trimmed_kb"] - v["closed_kb"]) * 1024 / size
            if n == 20000:
                open_20k, memory_20k = v["open_s"], added
            benchlib.row([n, benchlib.megabytes(size), v["open_s"], v["open_cpu_s"], ratio, added, trimmed])
            previous = (n, v["open_cpu_s"])
        if open_20k is not None:
            print("  20,000 members open in %.3f s (goal <= %.1f): %s" % (
                open_20k, GOAL_OPEN_20K, "met" if open_20k <= GOAL_OPEN_20K else "NOT met"))
            print("  window with the 20,000-member view adds %.1f x the file (goal <= %.0f): %s" % (
                memory_20k, GOAL_MEMORY, "met" if memory_20k <= GOAL_MEMORY else "NOT met"))
        if worst_doubling:
            print("  time per doubling above 5,000 members %.2f (goal <= %.1f): %s" % (
                worst_doubling, GOAL_DOUBLING, "met" if worst_doubling <= GOAL_DOUBLING else "NOT met"))

        benchlib.header("tree pane: rebuild", ["sections", "file", "rebuild s", "per doubling"])
        previous = None
        tree_5k = None
        for s in [int(n) for n in os.environ.get("BENCH_TREE_SECTIONS", "500 1000 2000 5000").split()]:
            path = sections_file(build, s)
            v = run(tool, "tree", path)
            ratio = v["tree_s"] / previous[1] if previous and previous[0] * 2 == s and previous[1] > 0 else ""
            if s == 5000:
                tree_5k = v["tree_s"]
            benchlib.row([s, benchlib.megabytes(os.path.getsize(path)), v["tree_s"], ratio])
            previous = (s, v["tree_s"])
        if tree_5k is not None:
            print("  5,000 sections rebuild in %.3f s (goal <= %.1f): %s" % (
                tree_5k, GOAL_TREE_5K, "met" if tree_5k <= GOAL_TREE_5K else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

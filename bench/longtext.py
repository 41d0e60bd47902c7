#!/usr/bin/env python3
"""longtext: the window with texts of megabytes, offscreen (view-bench of the
build's tools/, which the build makes with the rest).

The generated project's block-parameter part (200 members) gets a label of
BENCH_LABEL_MB megabytes (default 3) and its first five members a comment of
BENCH_VALUE_MB megabytes (default 9), or, with BENCH_VALUE_LINES set, a
comment of that many short lines (90,000: rows at the grid's tallest, the
height of each worked out from every line). Measured: the CPU seconds from the
open request to the painted view, and per key typed into a cell of the
view's last row with the long comments in view. BENCH_REPEAT runs (default
3); the one of least CPU time counts."""
import os
import subprocess
import sys

import benchlib
from workview import run

GOAL_OPEN = 1.0
GOAL_KEY = 0.1
MEMBERS = 200


def long_text_file(build, label_mb, value_mb, value_lines):
    path = os.path.join(build.work, "longtext.kvdproj")
    subprocess.run([sys.executable, os.path.join(benchlib.HERE, "gen_profile.py"), str(MEMBERS), path], check=True)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace('<p:blockParameter label="Parameters">',
                        '<p:blockParameter label="%s">' % ("L" * int(label_mb * 1e6)), 1)
    value = "&#13;&#10;".join(["line"] * value_lines) if value_lines > 0 else "V" * int(value_mb * 1e6)
    for i in range(1, 6):
        text = text.replace("<p:comment><p:item>Generated parameter %05d</p:item></p:comment>" % i,
                            "<p:comment><p:item>%s</p:item></p:comment>" % value, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def main():
    build = benchlib.Build(sys.argv)
    tool = build.view_bench()
    try:
        label_mb = float(os.environ.get("BENCH_LABEL_MB", "3"))
        value_mb = float(os.environ.get("BENCH_VALUE_MB", "9"))
        value_lines = int(os.environ.get("BENCH_VALUE_LINES", "0"))
        path = long_text_file(build, label_mb, value_mb, value_lines)
        benchlib.header("work view with long texts", ["label", "values", "file", "open s", "open cpu s",
                                                      "key cpu s"])
        v = run(tool, "keys", path)
        values = "%d lines" % value_lines if value_lines > 0 else "%.1f MB" % value_mb
        benchlib.row(["%.1f MB" % label_mb, values, benchlib.megabytes(os.path.getsize(path)),
                      v["open_s"], v["open_cpu_s"], v["key_cpu_s"]])
        print("  opens in %.3f s of CPU (goal <= %.1f): %s" % (
            v["open_cpu_s"], GOAL_OPEN, "met" if v["open_cpu_s"] <= GOAL_OPEN else "NOT met"))
        print("  a key costs %.3f s of CPU (goal <= %.1f): %s" % (
            v["key_cpu_s"], GOAL_KEY, "met" if 0 <= v["key_cpu_s"] <= GOAL_KEY else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

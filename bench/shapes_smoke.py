#!/usr/bin/env python3
"""shapes_smoke: bench/shapes.py at tiny sizes, one round, for the test
command (ctest bench_shapes_smoke in the optimized build), so that the
generator, the commands the benchmark runs and the table it prints keep
working. It judges no speed or memory goal (BENCH_JUDGE=0): the benchmark
does that at its own sizes. It fails when the benchmark fails, or when its
table lacks a row of a shape and size asked for or a figure of one.

usage: shapes_smoke.py BUILD_FOLDER"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Two sizes a shape, the second double the first, so that the doubling
# columns are filled too.
SIZES = (("chain", "BENCH_CHAIN_PARTS", (20, 40)),
         ("star", "BENCH_STAR_MESSAGES", (20, 40)),
         ("targets", "BENCH_LIST_MESSAGES", (5, 10)),
         ("replace", "BENCH_REPLACE_PARTS", (2, 4)))
COLUMNS = 16
WIDTH = 15  # benchlib.row: "%14s" and a space
# The columns that hold a number, by place (the file size is "N MB").
NUMBERS = (3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)
GROWTH = (7, 12)


def fail(text, output=""):
    sys.stderr.write("shapes_smoke: %s\n%s" % (text, output))
    return 1


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    env = dict(os.environ, BENCH_REPEAT="1", BENCH_JUDGE="0")
    for name in ("BENCH_SHAPES", "BENCH_CPU"):
        env.pop(name, None)
    for _, variable, sizes in SIZES:
        env[variable] = " ".join(str(n) for n in sizes)
    run = subprocess.run([sys.executable, os.path.join(HERE, "shapes.py"), argv[1]], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        return fail("shapes.py ended with %d" % run.returncode, run.stdout)
    rows = {}
    for line in run.stdout.splitlines():
        fields = [line[i:i + WIDTH].strip() for i in range(0, len(line), WIDTH)]
        if fields and fields[0] in [shape for shape, _, _ in SIZES] and fields[1].isdigit():
            rows[(fields[0], int(fields[1]))] = fields
    for shape, _, sizes in SIZES:
        for i, n in enumerate(sizes):
            fields = rows.get((shape, n))
            if not fields:
                return fail("no row for %s %d" % (shape, n), run.stdout)
            if len(fields) != COLUMNS or fields[15] not in ("met", "OVER") or not fields[2].endswith(" MB"):
                return fail("the row of %s %d is not the table's" % (shape, n), run.stdout)
            for column in NUMBERS:
                if column in GROWTH and i == 0:
                    if fields[column]:
                        return fail("a first size with a doubling: %s %d" % (shape, n), run.stdout)
                    continue
                try:
                    value = float(fields[column])
                except ValueError:
                    return fail("%s %d: column %d holds %r" % (shape, n, column + 1, fields[column]), run.stdout)
                if value < 0 or (column in (4, 8, 13) and value <= 0):
                    return fail("%s %d: column %d holds %r" % (shape, n, column + 1, fields[column]), run.stdout)
    if "  goals: peak <=" not in run.stdout:
        return fail("no line of goals", run.stdout)
    print("shapes.py ran every shape at two tiny sizes and printed every figure")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

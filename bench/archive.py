#!/usr/bin/env python3
"""ARCHIVE: the console archive of a folder of profile files with their icon
and graphics files, `Tallisker -C ARCHIVE`, beside `zip -6 -r` of the same
two folders. The goal: <= 1.5 x zip in wall and in CPU time.

The two commands run in pairs, one after the other, BENCH_REPEAT times
(default 3); the medians count, and the median of the pairs' ratios, since a
busy machine slows single runs. With BENCH_CALLGRIND=1 the instructions of
one run of each are counted as well (valgrind; they repeat where times do
not). Profile counts come from BENCH_ARCHIVE_COUNTS (default "50 150"), the
members of each profile from BENCH_ARCHIVE_MEMBERS (default 500)."""
import os
import random
import sys

import benchlib


def make_inputs(build, program, count, members):
    """count profile files named as their device information proposes, and
    an icon and a graphics file for each."""
    top = os.path.join(build.work, "archive%d" % count)
    profiles = os.path.join(top, "profiles")
    attachments = os.path.join(top, "attachments")
    os.makedirs(profiles, exist_ok=True)
    os.makedirs(attachments, exist_ok=True)
    seed = os.path.join(top, "seed")
    os.makedirs(seed, exist_ok=True)
    benchlib.run_checked([program, "-C", "EXPORT", "-T", benchlib.project_file(build, members), "-O", seed])
    (name,) = os.listdir(seed)
    with open(os.path.join(seed, name), encoding="utf-8") as f:
        text = f.read()
    rng = random.Random(count)
    for i in range(1, count + 1):
        model = "DM%d" % i
        body = text.replace("<p:item>DM1</p:item>", "<p:item>%s</p:item>" % model)
        body = body.replace("dm1.ico", "dm%d.ico" % i).replace("dm1.png", "dm%d.png" % i)
        with open(os.path.join(profiles, name.replace("_DM1_", "_%s_" % model)), "w", encoding="utf-8") as f:
            f.write(body)
        # Pictures: partly repetitive, partly noise, as real ones compress.
        for suffix, size in ((".ico", 16 << 10), (".png", 96 << 10)):
            data = bytearray()
            while len(data) < size:
                data += bytes(rng.getrandbits(8) for _ in range(64)) + bytes(192)
            with open(os.path.join(attachments, "dm%d%s" % (i, suffix)), "wb") as f:
                f.write(data[:size])
    return top, profiles, attachments


def main():
    build = benchlib.Build(sys.argv)
    try:
        program = build.program()
        members = int(os.environ.get("BENCH_ARCHIVE_MEMBERS", "500"))
        counts = [int(n) for n in os.environ.get("BENCH_ARCHIVE_COUNTS", "50 150").split()]
        callgrind = os.environ.get("BENCH_CALLGRIND") == "1"
        benchlib.header("ARCHIVE", ["profiles", "input", "ours wall", "zip wall", "wall ratio", "ours cpu",
                                    "zip cpu", "cpu ratio", "ours mem MB"] + (["instr ratio"] if callgrind else []))
        worst = 0.0
        for count in counts:
            top, profiles, attachments = make_inputs(build, program, count, members)
            size = sum(os.path.getsize(os.path.join(d, f)) for d in (profiles, attachments) for f in os.listdir(d))
            ours_zip = os.path.join(top, "ours.zip")
            ref_zip = os.path.join(top, "ref.zip")

            def clear():
                for path in (ours_zip, ref_zip):
                    if os.path.exists(path):
                        os.remove(path)

            ours_command = [program, "-C", "ARCHIVE", "-T", profiles, "-S", attachments, "-O", ours_zip]
            ref_command = ["zip", "-6", "-r", "-q", ref_zip, "profiles", "attachments"]
            ours, ref = [], []
            for _ in range(benchlib.repeats()):
                ours += benchlib.runs(ours_command, 1, before=clear)
                ref += benchlib.runs(ref_command, 1, cwd=top, before=clear)
            median = benchlib.median
            wall_ratio = median([a.wall / b.wall for a, b in zip(ours, ref)])
            cpu_ratio = median([a.cpu / b.cpu for a, b in zip(ours, ref)])
            worst = max(worst, wall_ratio, cpu_ratio)
            extra = []
            if callgrind:
                clear()
                counted = benchlib.instructions(ours_command)
                clear()
                extra = [counted / benchlib.instructions(ref_command, cwd=top)]
            benchlib.row([count, benchlib.megabytes(size), median([s.wall for s in ours]),
                          median([s.wall for s in ref]), wall_ratio, median([s.cpu for s in ours]),
                          median([s.cpu for s in ref]), cpu_ratio, max(s.peak for s in ours) / 1e6] + extra)
        print("  worst median ratio %.2f (goal <= 1.5, wall and CPU): %s" % (worst, "met" if worst <= 1.5
                                                                              else "NOT met"))
    finally:
        build.close()


if __name__ == "__main__":
    main()

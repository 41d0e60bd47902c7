#!/usr/bin/env python3
"""read: our reader (profile-probe read: open as File > Open does, load every
part) beside xmllint on the same file, like with like: read without the
schema (as the program reads a project file) beside `xmllint --noout`, for a
project file and for a profile file's text under a project file's name; and
the profile file, which the open validates against the format's schema,
beside `xmllint --noout --schema`. Then the close of the profile read from the project file
(profile-probe read --time-close: the CPU and wall seconds of destroying
the loaded profile, goal < 0.1 s). Last, the open's peak resident memory
(profile-probe read) of the project file and the profile file at
BENCH_READ_PEAK_SIZES members (default "20000 80000"), goal at most 10 x
the file's size; a row over it prints OVER and the exit status is 1."""
import os
import shutil
import sys

import benchlib

GOAL_CLOSE = 0.1
GOAL_PEAK = 10.0


def main():
    build = benchlib.Build(sys.argv)
    try:
        project, profile, validated = [], [], []
        for n in benchlib.sizes():
            path = benchlib.project_file(build, n)
            project.append((n, os.path.getsize(path), [build.probe, "read", path], ["xmllint", "--noout", path]))
            path = benchlib.profile_file(build, n)
            # The open validates a profile file; its text under a project
            # file's name is read as it stands.
            plain = os.path.join(build.work, "p%d_profile_text.kvdproj" % n)
            shutil.copyfile(path, plain)
            profile.append((n, os.path.getsize(path), [build.probe, "read", plain], ["xmllint", "--noout", path]))
            validated.append((n, os.path.getsize(path), [build.probe, "read", path],
                              ["xmllint", "--noout", "--schema", build.schema, path]))
        goals = dict(goal_ratio=1.5, goal_memory=10, stretch_ratio=1.2)
        benchlib.compare("read: project file, plain (xmllint --noout)", "xmllint", project, **goals)
        benchlib.compare("read: profile file, plain (xmllint --noout)", "xmllint", profile, **goals)
        benchlib.compare("read: profile file, validated (xmllint --noout --schema)", "xmllint", validated, **goals)
        benchlib.header("close: the profile read from the project file", ["members", "file", "cpu s", "wall s"])
        worst = 0.0
        for n, size, ours, _ in project:
            cpu, wall = benchlib.close_seconds(ours + ["--time-close"])
            worst = max(worst, cpu)
            benchlib.row([n, benchlib.megabytes(size), cpu, wall])
        print("  close %.3f s of CPU (goal < %.1f): %s" % (worst, GOAL_CLOSE, "met" if worst < GOAL_CLOSE else "NOT met"))
        over = peaks(build)
    finally:
        build.close()
    sys.exit(1 if over else 0)


def peaks(build):
    """The open's peak per file size at the peak sizes; True when a row is over the goal."""
    sizes = [int(n) for n in os.environ.get("BENCH_READ_PEAK_SIZES", "20000 80000").split()]
    benchlib.header("open: peak resident memory of profile-probe read",
                    ["members", "file", "kind", "peak MB", "peak/file", "goal"])
    over = False
    for n in sizes:
        for kind, path in (("project", benchlib.project_file(build, n)), ("profile", benchlib.profile_file(build, n))):
            size = os.path.getsize(path)
            peak = benchlib.measure([build.probe, "read", path]).peak
            met = peak <= GOAL_PEAK * size
            over = over or not met
            benchlib.row([n, benchlib.megabytes(size), kind, "%.1f" % (peak / 1e6), "%.2f" % (peak / size),
                          "met" if met else "OVER"])
    print("  the open's peak within %.0f x the file: %s" % (GOAL_PEAK, "NOT met (OVER)" if over else "met"))
    return over


if __name__ == "__main__":
    main()

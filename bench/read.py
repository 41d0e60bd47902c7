#!/usr/bin/env python3
"""read: our reader (profile-probe read: open as File > Open does, load every
part) beside xmllint on the same file, like with like: read without the
schema (as the program reads a project file) beside `xmllint --noout`, for a
project file and for a profile file's text under a project file's name; and
the profile file, which the open validates against the format's schema,
beside `xmllint --noout --schema`. Then the close of the profile read from the project file
(profile-probe read --time-close: the CPU and wall seconds of destroying
the loaded profile, goal < 0.1 s)."""
import os
import shutil
import sys

import benchlib

GOAL_CLOSE = 0.1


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
    finally:
        build.close()


if __name__ == "__main__":
    main()

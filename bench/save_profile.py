#!/usr/bin/env python3
"""save-profile: reading a project file and writing it as a profile file
on the road of Export Without Check (profile-probe save-profile: the
content made of the project, stamped, written by the format plug-in)
beside `xmllint --output` of the same file."""
import os
import sys

import benchlib


def main():
    build = benchlib.Build(sys.argv)
    try:
        cases = []
        for n in benchlib.sizes():
            path = benchlib.project_file(build, n)
            out = os.path.join(build.work, "out.kvdp")
            cases.append((n, os.path.getsize(path), [build.probe, "save-profile", path, out],
                          ["xmllint", "--output", os.path.join(build.work, "out.xml"), path]))
        benchlib.compare("save-profile", "xmllint", cases, goal_ratio=1.5, goal_memory=10, stretch_ratio=1.2)
    finally:
        build.close()


if __name__ == "__main__":
    main()

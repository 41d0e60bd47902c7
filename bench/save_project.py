#!/usr/bin/env python3
"""save-project: reading a project file, loading every part and writing it
again as a project file (profile-probe save-project) beside
`xmllint --output` of the same file."""
import os
import sys

import benchlib


def main():
    build = benchlib.Build(sys.argv)
    try:
        cases = []
        for n in benchlib.sizes():
            path = benchlib.project_file(build, n)
            out = os.path.join(build.work, "out.kvdproj")
            cases.append((n, os.path.getsize(path), [build.probe, "save-project", path, out],
                          ["xmllint", "--output", os.path.join(build.work, "out.xml"), path]))
        benchlib.compare("save-project", "xmllint", cases, goal_ratio=1.5, goal_memory=10, stretch_ratio=1.2)
    finally:
        build.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""EXPORT: the console export of a project file (read, check, write the
profile file) by the program itself, `Tallisker -C EXPORT`, beside the
reference's cost of the same bytes: `xmllint --output` of the file."""
import os
import shutil
import sys

import benchlib


def main():
    build = benchlib.Build(sys.argv)
    try:
        program = build.program()
        out = os.path.join(build.work, "export")
        os.makedirs(out, exist_ok=True)
        cases = []
        for n in benchlib.sizes():
            path = benchlib.project_file(build, n)
            cases.append((n, os.path.getsize(path), [program, "-C", "EXPORT", "-T", path, "-O", out],
                          ["xmllint", "--output", os.path.join(build.work, "out.xml"), path]))
        benchlib.compare("EXPORT", "xmllint", cases, goal_memory=10)
        shutil.rmtree(out, ignore_errors=True)
    finally:
        build.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""window_memory: the window's own File > Open, Export Without Check and
Close of a generated project file, BENCH_CYCLES times (default 10), typed
with xdotool into the program of the build on a private Xvfb display (the
first free one from :90); prints the program's resident memory (VmRSS of
/proc/PID/status) after each close. Members: BENCH_WINDOW_MEMBERS (default
80000). Needs xvfb and xdotool. Goal: from the second close on, resident
memory grows by less than 10 MB.

Each message box and file dialog is answered by its title: the export's
question Yes, the file name OK, the replacement of the file written last
time Yes, the note that it was written OK, and the question whether to
save the profile before it closes No. The file reopens from File's recent
file list."""
import os
import shutil
import subprocess
import sys
import time

import benchlib

GOAL_GROWTH_MB = 10.0


def free_display():
    for number in range(90, 141):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    sys.exit("no free X display between :90 and :140")


class Screen:
    def __init__(self):
        self.display = free_display()
        self.server = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X" + self.display[1:]):
                break
            time.sleep(0.1)
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout.decode(errors="replace")

    def windows(self, pid):
        """Titles of the program's visible top-level windows, newest last."""
        ids = self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", "").split()
        return [(w, self.xdotool("getwindowname", w).strip()) for w in ids]

    def key(self, window, *keys):
        self.xdotool("windowactivate", "--sync", window)
        self.xdotool("windowfocus", "--sync", window)
        for k in keys:
            self.xdotool("key", "--window", window, k)
            time.sleep(0.2)

    def close(self):
        self.server.terminate()
        self.server.wait()


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def main():
    build = benchlib.Build(sys.argv)
    cycles = int(os.environ.get("BENCH_CYCLES", "10"))
    members = int(os.environ.get("BENCH_WINDOW_MEMBERS", "80000"))
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit("missing %s: apt-get install -y xvfb xdotool" % tool)
    screen = Screen()
    program = None
    try:
        path = benchlib.project_file(build, members)
        program = subprocess.Popen([build.program(), path], env=screen.env, cwd=build.work,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        main_window = wait_for(screen, program, lambda titles: any(os.path.basename(path) in t for _, t in titles))
        benchlib.header("window: open, Export Without Check, close of %d members (%s)" %
                        (members, benchlib.megabytes(os.path.getsize(path))), ["cycle", "resident MB"])
        closed = []
        for cycle in range(1, cycles + 1):
            if cycle > 1:
                screen.key(main_window, "alt+f", "1")
                wait_for(screen, program, lambda titles: any(os.path.basename(path) in t for _, t in titles))
            screen.key(main_window, "alt+f", "w")
            answer_dialogs(screen, program, main_window)
            screen.key(main_window, "alt+f", "c")
            answer_dialogs(screen, program, main_window)
            wait_for(screen, program, lambda titles: not any(os.path.basename(path) in t for _, t in titles))
            time.sleep(0.5)
            closed.append(resident_kb(program.pid))
            benchlib.row([cycle, "%.1f" % (closed[-1] / 1024)])
        if len(closed) >= 2:
            growth = (closed[-1] - closed[1]) / 1024
            print("  resident growth after the second cycle %.1f MB (goal < %.0f): %s" %
                  (growth, GOAL_GROWTH_MB, "met" if growth < GOAL_GROWTH_MB else "NOT met"))
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        screen.close()
        build.close()


def wait_for(screen, program, condition, seconds=120):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if program.poll() is not None:
            sys.exit("the program ended (%d)" % program.returncode)
        titles = screen.windows(program.pid)
        if titles and condition(titles):
            return titles[0][0]
        time.sleep(0.2)
    sys.exit("timed out waiting; windows: %s" % screen.windows(program.pid))


# Answers given by a dialog's title, in lower case; the key for any other
# message box is Return (its default button).
ANSWERS = {"save": "n"}


def answer_dialogs(screen, program, main_window, settle=1.5):
    """Answers every dialog the step brings up until none has come for
    `settle` seconds."""
    quiet_since = time.time()
    while time.time() - quiet_since < settle:
        if program.poll() is not None:
            sys.exit("the program ended (%d)" % program.returncode)
        dialogs = [(w, t) for w, t in screen.windows(program.pid) if w != main_window]
        if not dialogs:
            time.sleep(0.1)
            continue
        window, title = dialogs[-1]
        key = next((k for word, k in ANSWERS.items() if word in title.lower()), "Return")
        if os.environ.get("BENCH_TRACE"):
            print("  dialog %r: %s" % (title, key))
        screen.key(window, key)
        time.sleep(0.3)
        quiet_since = time.time()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""window_memory: the window's own File > Open, Export Without Check and
Close of a generated project file, BENCH_CYCLES times (default 10), typed
with xdotool into the program of the build on a private Xvfb display (the
first free one from :90); prints the program's resident memory (VmRSS of
/proc/PID/status) after each close. Members: BENCH_WINDOW_MEMBERS (default
80000). Needs xvfb and xdotool. Goal: from the second close on, resident
memory grows by less than 10 MB.

The program's dialogs all bear its name, so each step answers whatever
comes up in its own way: at the start the question about the file type's
association No; in the export the question Yes, the file name OK, the
replacement of the file written last time Yes and the note that it was
written OK; at the close the question whether to save the profile No. A
message box (titled with the program's name) first takes the answer's key
(Alt+Y, Alt+N), then Return; any other dialog takes Return.
The file reopens from File's recent file list."""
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
        """The program's visible top-level windows with a title, as (id,
        title), newest last."""
        ids = self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", "").split()
        named = [(w, self.xdotool("getwindowname", w).strip()) for w in ids]
        return [(w, t) for w, t in named if t]

    def area(self, window):
        for line in self.xdotool("getwindowgeometry", window).splitlines():
            if "Geometry:" in line:
                width, height = line.split(":")[1].strip().split("x")
                return int(width) * int(height)
        return 0

    def key(self, window, *keys):
        """Types the keys into the window, through the X server's input
        (there is no window manager to hand the focus over)."""
        self.xdotool("windowfocus", "--sync", window)
        time.sleep(0.3)
        for k in keys:
            self.xdotool("key", k)
            time.sleep(0.3)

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
        opened = lambda titles: any(path in t for _, t in titles)
        wait_for(screen, program, lambda titles: len(titles) > 0)
        time.sleep(1)
        # The main window is the largest of the program's windows.
        main_window = max((w for w, _ in screen.windows(program.pid)), key=screen.area)
        answer_dialogs(screen, program, main_window, "alt+n", until=opened)
        benchlib.header("window: open, Export Without Check, close of %d members (%s)" %
                        (members, benchlib.megabytes(os.path.getsize(path))), ["cycle", "resident MB"])
        closed = []
        for cycle in range(1, cycles + 1):
            if cycle > 1:
                screen.key(main_window, "alt+f", "1")
                wait_for(screen, program, opened)
            screen.key(main_window, "alt+f", "w")
            answer_dialogs(screen, program, main_window, "alt+y")
            screen.key(main_window, "alt+f", "c")
            answer_dialogs(screen, program, main_window, "alt+n", until=lambda titles: not opened(titles))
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


def answer_dialogs(screen, program, main_window, answer, until=None, settle=1.5):
    """Answers every dialog the step brings up (a question with `answer`,
    any other dialog with Return) until none has come for `settle` seconds
    and `until` (given the window titles) holds."""
    quiet_since = time.time()
    deadline = time.time() + 300
    tried = {}
    while time.time() < deadline:
        if program.poll() is not None:
            sys.exit("the program ended (%d)" % program.returncode)
        windows = screen.windows(program.pid)
        dialogs = [(w, t) for w, t in windows if w != main_window]
        if not dialogs:
            if time.time() - quiet_since >= settle and (until is None or until(windows)):
                return
            time.sleep(0.1)
            continue
        window, title = dialogs[-1]
        # The question's key first; a dialog still there 3 s after it takes
        # Return, and Return again only after another 30 s (a dialog may
        # stay while the program writes).
        count, last = tried.get(window, (0, 0.0))
        if count == 0 or time.time() - last > (3 if count == 1 else 30):
            # Message boxes bear the program's name, other dialogs their own.
            key = answer if count == 0 and title == "Tallisker" else "Return"
            tried[window] = (count + 1, time.time())
            if os.environ.get("BENCH_TRACE"):
                print("  dialog %s %r: %s" % (window, title, key))
            screen.key(window, key)
        time.sleep(0.1)
        quiet_since = time.time()
    sys.exit("timed out answering dialogs; windows: %s" % screen.windows(program.pid))


if __name__ == "__main__":
    main()

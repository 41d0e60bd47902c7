"""Shared pieces of the benchmarks: the build to measure, generated inputs
and one measured run of a command (CPU time, wall time, peak memory).

Every benchmark takes the optimized build folder as its first argument
(default: the BENCH_BUILD environment variable). Sizes come from
BENCH_SIZES (member counts, default "5000 10000 20000 40000"), repeats from
BENCH_REPEAT (default 3; `measure` keeps the run with the least CPU time,
`compare` the medians of ours and the reference run in turn).
BENCH_CPU (e.g. "3") runs every measured command on that processor alone
(taskset), ours and the reference alike, which steadies the figures on a
shared machine.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)

SETTINGS = (
    "<?xml version='1.0' encoding='utf-8'?>\n"
    '<Config><Setting label="SystemSetting">'
    '<SettingItem label="Language"><Value>en</Value></SettingItem>'
    '<SettingItem label="ProfileType"><Value>KVD+_4.0.so</Value><DisplayValue>KVD+[4.3]</DisplayValue>'
    '<SettingSubItem label="DescriptionType"><Value>VXNEOrrery.so</Value>'
    "<DisplayValue>Vortan IE TSN</DisplayValue></SettingSubItem></SettingItem>"
    '<SettingItem label="Option"><SettingSubItem label="ShowOpenMessage"><Value>0</Value>'
    "</SettingSubItem></SettingItem></Setting></Config>\n"
)


class Build:
    """The optimized build: its program folder and the probe tool."""

    def __init__(self, argv):
        folder = argv[1] if len(argv) > 1 else os.environ.get("BENCH_BUILD", "")
        if not folder:
            sys.exit("usage: %s BUILD_FOLDER  (an optimized build of the project)" % os.path.basename(argv[0]))
        self.folder = os.path.abspath(folder)
        self.bin = os.path.join(self.folder, "bin")
        self.probe = os.path.join(self.folder, "tools", "profile-probe")
        self.schema = os.path.join(self.bin, "Schema", "4", "KVDPSchema.xsd")
        self.schema_pattern = os.path.join(self.bin, "Schema", "%s", "KVDPSchema.xsd")
        for path in (self.schema, os.path.join(self.bin, "Tallisker")):
            if not os.path.exists(path):
                sys.exit("missing %s: build the project there first" % path)
        # The run command's folder has the program but not the probe.
        if not os.path.exists(self.probe):
            sys.exit("missing %s: cmake --build %s --target profile-probe" % (self.probe, self.folder))
        self.work = tempfile.mkdtemp(prefix="tallisker-bench-")
        self._program = None

    def program(self):
        """A program folder of its own with a settings file naming the TSN type."""
        if self._program is None:
            folder = os.path.join(self.work, "program")
            for name in ("Tallisker", "TalliskerWindow.so", "Tallisker_RC.so", "PublicPlugin/KVD+_4.0.so", "PublicPlugin/VXNEOrrery.so",
                         "Schema/4/KVDPSchema.xsd"):
                target = os.path.join(folder, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy2(os.path.join(self.bin, name), target)
            os.makedirs(os.path.join(folder, "PrivatePlugin"), exist_ok=True)
            os.makedirs(os.path.join(folder, "Config"), exist_ok=True)
            with open(os.path.join(folder, "Config", "SystemSetting.xml"), "w") as f:
                f.write(SETTINGS)
            self._program = os.path.join(folder, "Tallisker")
        return self._program

    def view_bench(self):
        """The window's own bench tool (built with the rest; missing from a folder
        built only for the run command)."""
        tool = os.path.join(self.folder, "tools", "view-bench")
        if not os.path.exists(tool):
            self.close()
            sys.exit("missing %s: cmake --build %s --target view-bench" % (tool, self.folder))
        return tool

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def sizes():
    return [int(n) for n in os.environ.get("BENCH_SIZES", "5000 10000 20000 40000").split()]


def repeats():
    return int(os.environ.get("BENCH_REPEAT", "3"))


def project_file(build, members, model="DM1"):
    """The generated project file of this many members (made once per run)."""
    path = os.path.join(build.work, "p%d_%s.kvdproj" % (members, model))
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(HERE, "gen_profile.py"), str(members), path, "--model", model],
                       check=True)
    return path


def profile_file(build, members):
    """The same profile as a profile file, written by the build's save-profile."""
    path = os.path.join(build.work, "p%d.kvdp" % members)
    if not os.path.exists(path):
        run_checked([build.probe, "save-profile", project_file(build, members), path])
    return path


def pinned(command):
    """The command on the processor BENCH_CPU names, when it names one."""
    cpu = os.environ.get("BENCH_CPU", "")
    return ["taskset", "-c", cpu] + list(command) if cpu else list(command)


def run_checked(command, cwd=None):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (result.returncode, " ".join(command),
                                          result.stdout.decode(errors="replace")))
    return result.stdout


class Sample:
    def __init__(self, cpu, wall, peak_kib):
        self.cpu = cpu
        self.wall = wall
        self.peak = peak_kib * 1024


def measure(command, cwd=None, expect=(0,), before=None):
    """Runs the command BENCH_REPEAT times and keeps the least CPU time (user
    + system of the process and its children, process start included) with
    that run's peak memory, and the least wall time of all runs. `before`
    runs ahead of every repeat, untimed."""
    samples = runs(command, repeats(), cwd=cwd, before=before, expect=expect)
    best = min(samples, key=lambda sample: sample.cpu)
    best.wall = min(sample.wall for sample in samples)
    return best


def header(title, columns):
    print("\n== %s ==" % title)
    print(" ".join("%14s" % c for c in columns))


def row(values):
    out = []
    for v in values:
        out.append("%14s" % (("%.3f" % v) if isinstance(v, float) else v))
    print(" ".join(out))
    sys.stdout.flush()


def megabytes(size):
    return "%.1f MB" % (size / 1e6)


def compare(title, reference_name, cases, goal_ratio=None, goal_memory=None, stretch_ratio=None):
    """Prints, per case, our CPU time beside the reference's, their ratio and
    both peak memories per file size. The two run in turn, ours then the
    reference, BENCH_REPEAT times: the times are medians and the ratio is
    the median of each pair's ratio, so that a machine whose speed drifts
    weighs on both sides alike. cases: (members, file size, our command,
    reference command[, cwd])."""
    header(title, ["members", "file", "ours s", reference_name + " s", "ratio", "ours mem/file",
                   "ref mem/file"])
    worst_ratio = 0.0
    worst_memory = 0.0
    for case in cases:
        members, size, ours, reference = case[:4]
        cwd = case[4] if len(case) > 4 else None
        a, b = [], []
        for _ in range(repeats()):
            a += runs(ours, 1, cwd=cwd)
            b += runs(reference, 1, cwd=cwd)
        ratio = median([x.cpu / y.cpu if y.cpu > 0 else float("inf") for x, y in zip(a, b)])
        peak_a = max(x.peak for x in a)
        peak_b = max(x.peak for x in b)
        worst_ratio = max(worst_ratio, ratio)
        worst_memory = max(worst_memory, peak_a / size)
        row([members, megabytes(size), median([x.cpu for x in a]), median([x.cpu for x in b]), ratio,
             peak_a / size, peak_b / size])
    goals = []
    if goal_ratio is not None:
        goals.append("CPU ratio %.2f (goal <= %.1f): %s" %
                     (worst_ratio, goal_ratio, "met" if worst_ratio <= goal_ratio else "NOT met"))
        if stretch_ratio is not None:
            goals.append("CPU ratio %.2f (stretch goal <= %.1f): %s" %
                         (worst_ratio, stretch_ratio, "met" if worst_ratio <= stretch_ratio else "not met"))
    if goal_memory is not None:
        goals.append("peak memory %.1f x file (goal <= %.0f): %s" % (worst_memory, goal_memory,
                                                                   "met" if worst_memory <= goal_memory else "NOT met"))
    for goal in goals:
        print("  " + goal)


def runs(command, count, cwd=None, before=None, expect=(0,)):
    """Runs the command `count` times and returns every run's Sample (CPU
    time of the process and its children, wall time, peak memory), for
    medians and for pairing with another command run after each. `before`
    runs ahead of every run, untimed."""
    samples = []
    for _ in range(count):
        if before:
            before()
        start = time.perf_counter()
        process = subprocess.Popen(pinned(command), cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        returncode = os.waitstatus_to_exitcode(status)
        error = process.stderr.read()
        process.stderr.close()
        if returncode not in expect:
            sys.exit("failed (%d): %s\n%s" % (returncode, " ".join(command), error.decode(errors="replace")))
        samples.append(Sample(usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss))
    return samples


def close_seconds(command, cwd=None):
    """The seconds a profile's close takes, as `profile-probe read ...
    --time-close` prints them: the least CPU and the least wall time of
    BENCH_REPEAT runs."""
    cpu, wall = [], []
    for _ in range(repeats()):
        out = run_checked(pinned(command), cwd=cwd).decode()
        fields = dict(part.split("=") for part in out.split("close", 1)[1].split())
        cpu.append(float(fields["cpu"]))
        wall.append(float(fields["wall"]))
    return min(cpu), min(wall)


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def instructions(command, cwd=None, expect=(0,)):
    """The instructions the command executes (children included), as
    `valgrind --tool=callgrind` counts them: unlike times, they repeat on a
    busy machine. None when valgrind is not installed."""
    if not shutil.which("valgrind"):
        return None
    out = tempfile.mkdtemp(prefix="tallisker-callgrind-")
    try:
        result = subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=yes",
                                 "--callgrind-out-file=%s/callgrind.%%p" % out] + command, cwd=cwd,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode not in expect:
            sys.exit("failed under valgrind: %s\n%s" % (" ".join(command), result.stderr.decode(errors="replace")))
        total = 0
        for name in os.listdir(out):
            with open(os.path.join(out, name)) as f:
                for line in f:
                    if line.startswith("summary:") or line.startswith("totals:"):
                        total += int(line.split()[1])
                        break
        return total
    finally:
        shutil.rmtree(out, ignore_errors=True)

"""The whole program against its floors, measured in one run; called by bench/run, which starts the X server
and the sound server and makes the MP3s.

CPU time is user + system of every thread of a process, the living and the ended. A figure over a stretch
of a run starts from a sample taken at its beginning (the threads' scheduler clocks in /proc, to the
nanosecond; the process's clock ticks when a thread has ended before it) and ends with SIGKILL and wait4,
so that no shutdown work is counted. Peak memory is wait4's ru_maxrss, the figure /usr/bin/time -v shows.
The program tells when its main window is on the screen (SORVEL_REPORT_SHOWN); the time to the first sound
comes from the null sink's monitor, read raw at a low latency and stamped as each piece arrives."""

import argparse
import array
import os
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time

TICK = os.sysconf("SC_CLK_TCK")
# Places in the main window and the playlist window docked under it, in pixels.
PL_BOX = (248, 86)
BACKGROUND = (150, 10)
FIRST_ROW = (30, 14)
# A sample above this (of 32768) is sound; the tone's first samples pass it at once.
LOUD = 300


class Failed(Exception):
    pass


def now():
    return time.monotonic()


def median(values):
    return statistics.median(values) if values else float("nan")


# ---- processes


class Process:
    """A process whose CPU time and peak memory are read when it is killed or ends."""

    def __init__(self, args, cwd=None, env=None, stderr_path=None):
        self.stderr_path = stderr_path
        stderr = open(stderr_path, "wb") if stderr_path else subprocess.DEVNULL
        self.launched = time.monotonic_ns()
        self.popen = subprocess.Popen(args, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=stderr)
        if stderr_path:
            stderr.close()
        self.pid = self.popen.pid
        self.usage = None

    def cpu(self):
        """Seconds of CPU used so far."""
        ticks = self._stat_ticks() / TICK
        scheduled = 0
        for tid in os.listdir("/proc/%d/task" % self.pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (self.pid, tid)) as file:
                    scheduled += int(file.read().split()[0])
            except OSError:
                pass  # ended meanwhile
        scheduled /= 1e9
        # The ticks count ended threads too but lag by up to one tick: the precise clocks hold unless a
        # thread has ended.
        if ticks - 0.001 <= scheduled <= ticks + 1 / TICK + 0.001:
            return scheduled
        return ticks + 0.5 / TICK

    def _stat_ticks(self):
        with open("/proc/%d/stat" % self.pid) as file:
            fields = file.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def _reap(self):
        """Whether the process has ended; its usage is kept, as only the first wait can read it."""
        if self.usage is None:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.usage = usage
                self.popen.returncode = status
        return self.usage is not None

    def alive(self):
        return not self._reap()

    def wait(self, timeout=None):
        deadline = None if timeout is None else now() + timeout
        while not self._reap():
            if deadline is not None and now() > deadline:
                raise Failed("%s did not end" % self.popen.args[0])
            time.sleep(0.01)
        return self.usage

    def kill(self):
        if self.usage is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.wait()
        return self.usage

    def total_cpu(self):
        return self.usage.ru_utime + self.usage.ru_stime

    def peak_mb(self):
        return self.usage.ru_maxrss / 1024

    def shown(self, timeout=20):
        """Milliseconds from the launch to the first window on the screen, as the process reports it."""
        deadline = now() + timeout
        while now() < deadline:
            with open(self.stderr_path, "rb") as file:
                for line in file.read().decode(errors="replace").splitlines():
                    if line.startswith("shown "):
                        return (int(line.split()[1]) - self.launched) / 1e6
            if not self.alive():
                raise Failed("%s ended before showing its window: %s" % (self.popen.args[0], self.stderr()))
            time.sleep(0.005)
        raise Failed("%s showed no window" % self.popen.args[0])

    def stderr(self):
        with open(self.stderr_path, "rb") as file:
            return file.read().decode(errors="replace").strip()


class Desktop:
    def __init__(self, display):
        self.env = {**os.environ, "DISPLAY": display}
        self.env.pop("QT_QPA_PLATFORM", None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def windows(self, pid):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env,
                             capture_output=True, text=True).stdout
        return out.split()

    def geometry(self, wid):
        values = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", wid).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def park_pointer(self):
        self.xdotool("mousemove", 1, 1)


class Recorder:
    """Reads the sink's monitor and notes when the first sound after a moment arrives."""

    def __init__(self):
        self.process = subprocess.Popen(
            ["parec", "-d", "ci.monitor", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
             "--latency-msec=2"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._lock = threading.Lock()
        self._after = None
        self._heard = None
        self._arrived = 0
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()
        deadline = now() + 5
        while self._arrived < 4096:
            if now() > deadline or self.process.poll() is not None:
                self.stop()
                raise Failed("the recording of the sink's monitor did not start")
            time.sleep(0.01)

    def _read(self):
        rest = b""
        fd = self.process.stdout.fileno()
        while True:
            piece = os.read(fd, 65536)
            arrived = now()
            if not piece:
                return
            with self._lock:
                self._arrived += len(piece)
                waiting = self._after is not None and self._heard is None and arrived >= self._after
            if not waiting:
                rest = b""
                continue
            data = rest + piece
            whole = len(data) // 2 * 2
            rest = data[whole:]
            samples = array.array("h", data[:whole])
            if any(s > LOUD or s < -LOUD for s in samples):
                with self._lock:
                    self._heard = arrived

    def listen_after(self, moment):
        with self._lock:
            self._after = moment
            self._heard = None

    def heard(self, timeout):
        deadline = now() + timeout
        while now() < deadline:
            with self._lock:
                if self._heard is not None:
                    return self._heard
            time.sleep(0.002)
        return None

    def stop(self):
        self.process.kill()
        self.process.wait()


# ---- the runs


class Bench:
    def __init__(self, options):
        self.o = options
        self.desktop = Desktop(options.display)
        self.build = options.build
        self.work = options.work
        self.folder = os.path.join(self.work, "program")
        self.results = {k: [] for k in ("play", "mpg123", "idle", "bare_idle", "start", "bare_start",
                                        "memory", "other_memory", "bare_memory", "latency")}

    def log(self, text):
        print(text, flush=True)

    def fresh_folder(self, mp3):
        """A program folder as a user's first start finds it, with a list of one entry."""
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        shutil.copy(os.path.join(self.build, "sorvel-mp3"), self.folder)
        for name in os.listdir(self.build):
            if name.endswith(".jpg"):
                shutil.copy(os.path.join(self.build, name), self.folder)
        if mp3:
            with open(os.path.join(self.folder, "load1.lst"), "wb") as file:
                file.write(os.fsencode(mp3) + b"\r\n")

    def start_player(self, mp3=None):
        self.fresh_folder(mp3)
        self.desktop.park_pointer()
        env = {**self.desktop.env, "SORVEL_REPORT_SHOWN": "1"}
        player = Process([os.path.join(self.folder, "sorvel-mp3")], cwd=self.folder, env=env,
                         stderr_path=os.path.join(self.work, "player.err"))
        self.results["start"].append(self.shown(player))
        return player

    def start_bare(self, *args):
        self.desktop.park_pointer()
        env = {**self.desktop.env, "SORVEL_REPORT_SHOWN": "1"}
        bare = Process([os.path.join(self.build, "bare-window"), *args], env=env,
                       stderr_path=os.path.join(self.work, "bare.err"))
        self.results["bare_start"].append(self.shown(bare))
        return bare

    @staticmethod
    def shown(process):
        try:
            return process.shown()
        except BaseException:
            process.kill()
            raise

    def main_window(self, player):
        for _ in range(200):
            for wid in self.desktop.windows(player.pid):
                return wid, self.desktop.geometry(wid)
            time.sleep(0.01)
        raise Failed("the main window is not mapped")

    def click(self, at):
        self.desktop.xdotool("mousemove", *at, "click", 1)

    def double_click(self, at):
        """Double-clicks and returns the moment of the second press, which makes it a double-click."""
        self.desktop.xdotool("mousemove", *at, "sleep", 0.2, "click", 1, "sleep", 0.1, "mousedown", 1)
        pressed = now()
        self.desktop.xdotool("mouseup", 1)
        return pressed

    def play_first_entry(self, player):
        """Shows the playlist, double-clicks its first entry and waits for the sound; gives the moment of
        the double-click and the milliseconds to the first sound."""
        wid, (x, y, _, height) = self.main_window(player)
        self.click((x + PL_BOX[0], y + PL_BOX[1]))
        for _ in range(300):
            if len(self.desktop.windows(player.pid)) >= 2:
                break
            time.sleep(0.01)
        else:
            raise Failed("the playlist window did not appear: " + player.stderr())
        # The recording runs only around the double-click: a reader at a low latency makes the sink ask its
        # streams for data more often, which costs every player CPU time.
        recorder = Recorder()
        try:
            self.desktop.xdotool("mousemove", x + FIRST_ROW[0], y + height + FIRST_ROW[1])
            time.sleep(0.2)
            recorder.listen_after(now())
            clicked = self.double_click((x + FIRST_ROW[0], y + height + FIRST_ROW[1]))
            start_cpu = player.cpu()
            heard = recorder.heard(5)
        finally:
            recorder.stop()
        if heard is None:
            raise Failed("no sound came after the double-click: " + player.stderr())
        latency = (heard - clicked) * 1000
        self.results["latency"].append(latency)
        return clicked, start_cpu, latency, (x, y)

    def run_play(self, mp3, seconds):
        player = self.start_player(mp3)
        try:
            clicked, start_cpu, latency, (x, y) = self.play_first_entry(player)
            # A press on the bare background starts the title scroll.
            self.click((x + BACKGROUND[0], y + BACKGROUND[1]))
            self.desktop.park_pointer()
            time.sleep(max(0, clicked + seconds + 0.5 - now()))
        finally:
            player.kill()
        cpu = (player.total_cpu() - start_cpu) * 60000 / seconds
        self.results["play"].append(cpu)
        self.results["memory"].append(player.peak_mb())
        return cpu, latency, player.peak_mb()

    def run_mpg123(self, mp3, seconds):
        process = Process(["mpg123", "-q", "-o", "pulse", mp3])
        process.wait(seconds + 30)
        if process.popen.returncode != 0:
            raise Failed("mpg123 failed")
        cpu = process.total_cpu() * 60000 / seconds
        self.results["mpg123"].append(cpu)
        return cpu

    def idle(self, process, seconds, key):
        try:
            time.sleep(1)
            begin, begun = process.cpu(), now()
            time.sleep(seconds)
            if not process.alive():
                raise Failed("%s ended while idle" % process.popen.args[0])
            elapsed = now() - begun
        finally:
            process.kill()
        cpu = (process.total_cpu() - begin) * 60000 / elapsed
        self.results[key].append(cpu)
        return cpu

    def run_idle(self, seconds):
        player = self.start_player()
        cpu = self.idle(player, seconds, "idle")
        self.results["other_memory"].append(player.peak_mb())
        return cpu

    def run_bare_idle(self, seconds):
        bare = self.start_bare("--timer", "15")
        cpu = self.idle(bare, seconds, "bare_idle")
        self.results["bare_memory"].append(bare.peak_mb())
        return cpu

    def run_starts(self):
        for _ in range(self.o.start_runs):
            for which in ("bare", "player"):
                process = self.start_bare() if which == "bare" else self.start_player()
                time.sleep(0.5)
                process.kill()
                self.results["bare_memory" if which == "bare" else "other_memory"].append(process.peak_mb())

    def run_latencies(self, mp3):
        for _ in range(self.o.latency_runs):
            player = self.start_player(mp3)
            try:
                self.play_first_entry(player)
            finally:
                player.kill()

    def run(self):
        o = self.o
        self.log("%d runs: a %g s MP3 played (%s), %g s idle; %d starts; %d more double-clicks" %
                 (o.runs, o.seconds, os.path.basename(o.mp3), o.idle_seconds, o.start_runs, o.latency_runs))
        self.log("CPU figures in ms per 60 s; each program run alternates with its floor\n")
        self.log("%-4s %9s %9s %9s %9s %10s %9s" % ("run", "playing", "mpg123", "idle", "bare+tick",
                                                   "to sound", "peak MB"))
        for run in range(o.runs):
            theirs = self.run_mpg123(o.mp3, o.seconds)
            ours, latency, peak = self.run_play(o.mp3, o.seconds)
            bare = self.run_bare_idle(o.idle_seconds)
            idle = self.run_idle(o.idle_seconds)
            self.log("%-4d %9.0f %9.0f %9.0f %9.0f %8.1f ms %9.1f" %
                     (run + 1, ours, theirs, idle, bare, latency, peak))
        self.run_starts()
        self.run_latencies(o.short_mp3)
        return self.report()

    def report(self):
        r = self.results
        rows = []

        def row(name, value, unit, floor, target_text, met):
            ratio = value / floor if floor else None
            rows.append((name, "%.1f %s" % (value, unit), "%.1f %s" % (floor, unit) if floor else "-",
                         "%.2f" % ratio if ratio else "-", target_text, "yes" if met else "NO"))
            return met

        play, mpg123 = median(r["play"]), median(r["mpg123"])
        idle, bare_idle = median(r["idle"]), median(r["bare_idle"])
        start, bare_start = median(r["start"]), median(r["bare_start"])
        memory, bare_memory = median(r["memory"]), median(r["bare_memory"])
        latency = median(r["latency"])
        met = [
            row("1 CPU playing 60 s, title scrolling (floor: mpg123)", play, "ms", mpg123, "< 600 ms",
                play < 600),
            row("2 CPU idle 60 s (floor: bare window + 15 ms timer)", idle, "ms", bare_idle, "< 180 ms",
                idle < 180),
            row("3 start to main window shown (floor: bare window)", start, "ms", bare_start,
                "ratio <= 1.5", start <= 1.5 * bare_start),
            row("4 peak memory (floor: bare window)", memory, "MB", bare_memory, "ratio <= 1.5, < 40 MB",
                memory <= 1.5 * bare_memory and memory < 40),
            row("5 double-click to first sound", latency, "ms", None, "< 100 ms", latency < 100),
        ]
        self.log("\nstart to shown, ms: program %s; bare %s" % (
            " ".join("%.0f" % v for v in r["start"]), " ".join("%.0f" % v for v in r["bare_start"])))
        self.log("double-click to first sound, ms: %s" % " ".join("%.1f" % v for v in r["latency"]))
        self.log("peak memory, MB: program playing %s, not playing %s; bare %s" % tuple(
            " ".join("%.1f" % v for v in r[key]) for key in ("memory", "other_memory", "bare_memory")))
        self.log("")
        widths = [max(len(x[i]) for x in rows + [("figure", "value", "floor", "ratio", "target", "met")])
                  for i in range(6)]
        for cells in [("figure", "value", "floor", "ratio", "target", "met")] + rows:
            self.log("  ".join(c.ljust(w) if i in (0, 4) else c.rjust(w) for i, (c, w) in
                               enumerate(zip(cells, widths))).rstrip())
        self.log("\n(medians; the program's peak memory is that of its runs that play)")
        # A player must decode and must tick: what the floors cost together bounds what is reachable here.
        least = mpg123 + bare_idle
        self.log("floors on this machine: mpg123 %.0f ms + a bare window's 15 ms tick %.0f ms = %.0f ms per 60 s%s"
                 % (mpg123, bare_idle, least, " (more than the 600 ms of figure 1)" if least >= 600 else ""))
        if bare_idle >= 180:
            self.log("the bare window's 15 ms tick alone costs more than the 180 ms of figure 2")
        return all(met)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--display", required=True)
    parser.add_argument("--mp3", required=True)
    parser.add_argument("--short-mp3", required=True)
    parser.add_argument("--seconds", type=float, required=True)
    parser.add_argument("--idle-seconds", type=float, required=True)
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--start-runs", type=int, required=True)
    parser.add_argument("--latency-runs", type=int, required=True)
    options = parser.parse_args()
    try:
        return 0 if Bench(options).run() else 1
    except Failed as error:
        print("bench: " + str(error), file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())

"""Runs the real program on the test X server and sound server, and drives it as a user would."""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest
import wave

BUILD_DIR = os.environ.get("SORVEL_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
DISPLAY = os.environ.get("SORVEL_TEST_DISPLAY", os.environ.get("DISPLAY", ""))
TWIPS_PER_PIXEL = 15


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


def run(*args, check=True, **kwargs):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kwargs)


def xdotool(*args, check=True):
    return run("xdotool", *[str(a) for a in args], check=check, env={**os.environ, "DISPLAY": DISPLAY}).stdout


def make_tone(path, seconds=2.0, frequency=440, rate=44100, channels=2, bitrate=128):
    """An MP3 of a sine tone, made from nothing but sox and lame."""
    wav = path + ".wav"
    run("sox", "-n", "-r", str(rate), "-c", str(channels), "-b", "16", wav, "synth", str(seconds), "sine",
        str(frequency), "gain", "-6")
    run("lame", "--quiet", "-b", str(bitrate), wav, path)
    os.remove(wav)
    return path


class Window:
    def __init__(self, wid):
        self.wid = wid

    def geometry(self):
        out = xdotool("getwindowgeometry", "--shell", self.wid)
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def name(self):
        return xdotool("getwindowname", self.wid, check=False).strip()


class Player:
    """The program in a program folder of its own."""

    def __init__(self, folder):
        self.folder = folder
        shutil.copy(os.path.join(BUILD_DIR, "sorvel-mp3"), folder)
        for name in os.listdir(BUILD_DIR):
            if name.endswith(".jpg"):
                shutil.copy(os.path.join(BUILD_DIR, name), folder)
        self.process = None
        self.stderr = os.path.join(folder, "..", "stderr.txt")

    def _stderr_file(self):
        with open(self.stderr, "w") as file:
            return os.dup(file.fileno())

    def files(self):
        return sorted(n for n in os.listdir(self.folder) if n != "sorvel-mp3" and not n.endswith(".jpg"))

    def start(self):
        env = {**os.environ, "DISPLAY": DISPLAY}
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([os.path.join(self.folder, "sorvel-mp3")], cwd=self.folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr_file())
        self.main = self.wait_for_window(lambda w: w.name() == "Sorvel Mp3")
        return self

    def windows(self):
        """The program's windows that are mapped on the screen."""
        out = xdotool("search", "--onlyvisible", "--pid", self.process.pid, check=False)
        return [Window(wid) for wid in out.split()]

    def wait_for_window(self, matches, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for window in self.windows():
                try:
                    if matches(window):
                        return window
                except (subprocess.CalledProcessError, KeyError):
                    pass
            if self.process.poll() is not None:
                raise AssertionError("the program ended: " + open(self.stderr).read())
            time.sleep(0.05)
        raise AssertionError("no such window appeared")

    def click(self, window, x, y, button=1, repeat=1):
        wx, wy, _, _ = window.geometry()
        xdotool("mousemove", wx + x, wy + y)
        time.sleep(0.05)
        xdotool("click", "--repeat", repeat, "--delay", 80, button)
        time.sleep(0.15)

    def move_over(self, window, x, y):
        wx, wy, _, _ = window.geometry()
        xdotool("mousemove", wx + x, wy + y)
        time.sleep(0.05)
        xdotool("mousemove", wx + x + 1, wy + y)
        time.sleep(0.15)

    def screenshot(self, path):
        run("/usr/bin/import", "-display", DISPLAY, "-window", "root", path)

    def wait_for_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


class Recorder:
    """Records the null sink's monitor while the program plays into it."""

    def __init__(self, path):
        self.path = path
        self.process = subprocess.Popen(["parecord", "-d", "ci.monitor", "--file-format=wav", path],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.2)

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        self.process.wait(timeout=10)
        return channel_peaks(self.path)


def channel_peaks(path):
    """Peak amplitude (0..1) of each channel of a 16-bit WAV file."""
    with wave.open(path) as recording:
        channels = recording.getnchannels()
        frames = recording.readframes(recording.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames[: len(frames) // 2 * 2])
    return [max((abs(s) for s in samples[c::channels]), default=0) / 32768 for c in range(channels)]


class PlayerTest(unittest.TestCase):
    """Each test gets an empty program folder and a music folder beside it."""

    def setUp(self):
        if not DISPLAY:
            self.skipTest("no X server: run through scripts/test")
        self.root = tempfile.mkdtemp(prefix="sorvel-e2e-")
        self.folder = os.path.join(self.root, "program")
        self.music = os.path.join(self.root, "music")
        os.makedirs(self.folder)
        os.makedirs(self.music)
        self.player = Player(self.folder)

    def tearDown(self):
        self.player.stop()
        if not os.environ.get("SORVEL_KEEP_E2E"):
            shutil.rmtree(self.root, ignore_errors=True)

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as file:
            return file.read()

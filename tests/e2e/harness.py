"""Runs the real program on the test X server and sound server, and drives it as a user would."""

import contextlib
import glob
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import wave

from screen import Image

BUILD_DIR = os.environ.get("SORVEL_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
DISPLAY = os.environ.get("SORVEL_TEST_DISPLAY", os.environ.get("DISPLAY", ""))
TWIPS_PER_PIXEL = 15
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCREENSHOTS = os.path.join(BUILD_DIR, "e2e-screenshots")
# What the program says on standard error when it runs without its media-player component.
NO_PLAYER_MESSAGE = "no media player available"


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


def run(*args, check=True, **kwargs):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kwargs)


def wait_until(condition, what, timeout=10):
    """Polls condition() until it gives a true value, which it returns; fails naming what it waited for."""
    deadline = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError("waited %g s in vain for %s" % (timeout, what))
        time.sleep(0.05)


def rect(left, top, width, height):
    """A control's place in twips as pixels (x, y, width, height)."""
    return px(left), px(top), px(width), px(height)


def centre(place):
    x, y, width, height = place
    return x + width // 2, y + height // 2


class Main:
    """Places of the main window's controls, in pixels inside it."""
    PREVIOUS, PLAY, PAUSE, STOP, NEXT = (rect(left, 1440, 375, 255) for left in (120, 480, 840, 1200, 1560))
    PL_BOX, EQ_BOX = rect(3600, 1200, 255, 195), rect(3960, 1200, 255, 195)
    CLOSE = rect(4200, 0, 255, 255)
    TITLE_STRIP = rect(1560, 360, 2535, 255)
    BITRATE, SAMPLE_RATE = rect(1680, 720, 375, 195), rect(2520, 720, 375, 195)
    LAYER = rect(480, 600, 735, 255)
    # A bare spot of the window's background: presses there open the main menu, moves dock the others.
    BACKGROUND = rect(4300, 700, 0, 0)[:2]


class Playlist:
    """Places of the playlist window's controls, in pixels inside it."""
    LIST = rect(120, 120, 4095, 2940)
    ADD, ADD_FILE = rect(120, 3120, 375, 255), rect(120, 2880, 375, 255)
    REMOVE, REMOVE_ALL = rect(600, 3120, 375, 255), rect(600, 2640, 375, 255)


def lit(rgb):
    return max(rgb) > 60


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

    def image(self, screen):
        """This window's part of a picture of the screen."""
        x, y, width, height = self.geometry()
        return screen.crop(x, y, width, height)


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
        # Qt's file dialog keeps its history under XDG_CONFIG_HOME: a folder of the test's own keeps the
        # user's untouched and every run starting alike.
        env = {**os.environ, "DISPLAY": DISPLAY, "XDG_CONFIG_HOME": os.path.join(self.folder, "..", "config")}
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([os.path.join(self.folder, "sorvel-mp3")], cwd=self.folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr_file())
        self.main = self.wait_for_window(lambda w: w.name() == "Sorvel Mp3")
        return self

    def windows(self):
        """The program's windows that are mapped on the screen."""
        out = xdotool("search", "--onlyvisible", "--pid", self.process.pid, check=False)
        return [Window(wid) for wid in out.split()]

    def wait_for_window(self, matches, timeout=10, what="the window"):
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
        raise AssertionError("%s did not appear" % what)

    def click(self, window, x, y, button=1, repeat=1):
        wx, wy, _, _ = window.geometry()
        xdotool("mousemove", wx + x, wy + y)
        time.sleep(0.05)
        xdotool("click", "--repeat", repeat, "--delay", 80, button)
        time.sleep(0.15)

    def double_click(self, window, x, y):
        self.click(window, x, y, repeat=2)

    def right_click(self, window, x, y):
        self.click(window, x, y, button=3)

    def keys(self, *names):
        for name in names:
            xdotool("key", name)
            time.sleep(0.05)

    def type_text(self, text):
        xdotool("type", "--delay", 20, text)

    def wait_for_new_window(self, known, what, timeout=10):
        """A window of the program that is not among known (a dialog, a popup menu)."""
        ids = {w.wid for w in known}
        return self.wait_for_window(lambda w: w.wid not in ids, timeout=timeout, what=what)

    def wait_for_window_gone(self, window, what, timeout=10):
        wait_until(lambda: window.wid not in {w.wid for w in self.windows()}, what, timeout)

    def grab(self):
        return Image.grab(DISPLAY)

    def playlist_rows(self, playlist):
        """The rows of the playlist's entries as (top, bottom) in its window, found from what is drawn on
        the list's black background: text, or the highlight of the selected entry."""
        x, y, width, height = Playlist.LIST
        inner = playlist.image(self.grab()).crop(x + 3, y + 3, width - 6, height - 6)
        return [(top + y + 3, bottom + y + 3) for top, bottom in inner.row_bands(lit)]

    def wait_for_rows(self, playlist, count):
        """The playlist's rows once it shows count entries."""
        def rows():
            found = self.playlist_rows(playlist)
            return found if len(found) == count else None
        return wait_until(rows, "%d entries in the playlist" % count)

    def double_click_row(self, playlist, rows, index):
        top, bottom = rows[index]
        self.double_click(playlist, Playlist.LIST[0] + 30, (top + bottom) // 2)

    def stderr_text(self):
        with open(self.stderr, errors="replace") as file:
            return file.read()

    def has_player(self):
        """False when the program runs without its media-player component and so plays nothing."""
        return NO_PLAYER_MESSAGE not in self.stderr_text()

    def move_over(self, window, x, y):
        wx, wy, _, _ = window.geometry()
        xdotool("mousemove", wx + x, wy + y)
        time.sleep(0.05)
        xdotool("mousemove", wx + x + 1, wy + y)
        time.sleep(0.15)

    def drag(self, window, x, y, to_x, to_y, steps=10):
        """Presses the left button at (x, y) in the window, moves to (to_x, to_y) on the screen and
        releases it there."""
        wx, wy, _, _ = window.geometry()
        xdotool("mousemove", wx + x, wy + y)
        time.sleep(0.05)
        xdotool("mousedown", 1)
        time.sleep(0.1)
        for i in range(1, steps + 1):
            xdotool("mousemove", wx + x + (to_x - wx - x) * i // steps, wy + y + (to_y - wy - y) * i // steps)
            time.sleep(0.02)
        xdotool("mouseup", 1)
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
        # A short latency: with the default one the monitor hands over its samples in chunks of seconds,
        # and what it still holds at the interrupt is lost.
        command = ["parecord", "-d", "ci.monitor", "--latency-msec=20", "--file-format=wav", path]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The monitor of an idle sink carries silence: samples arrive as soon as the recording runs.
        started = lambda: os.path.exists(path) and os.path.getsize(path) > 4096
        wait_until(lambda: started() or self.process.poll() is not None, "the recording to start")
        if self.process.poll() is not None:
            raise AssertionError("parecord ended at once: is the sound server running?")

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        self.process.wait(timeout=10)
        return channel_peaks(self.path)


def read_channels(path):
    """The samples (-1..1) of each channel of a 16-bit WAV file, and its frame rate."""
    with wave.open(path) as recording:
        channels = recording.getnchannels()
        rate = recording.getframerate()
        frames = recording.readframes(recording.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames[: len(frames) // 2 * 2])
    return [[s / 32768 for s in samples[c::channels]] for c in range(channels)], rate


def tone_frequencies(path, window=0.05, floor=0.05):
    """The frequency of the tone heard in each window of a recording (left channel), in order; silent
    windows are left out. A sine's frequency is half its zero crossings a second."""
    channels, rate = read_channels(path)
    samples = channels[0]
    size = int(rate * window)
    found = []
    for start in range(0, len(samples) - size + 1, size):
        part = samples[start:start + size]
        if max(abs(s) for s in part) < floor:
            continue
        crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
        found.append(crossings / 2 / window)
    return found


def tones_heard(path, shortest=0.15):
    """The tones of a recording in the order heard, as (frequency, seconds): windows of about the same
    frequency make one tone; shorter runs (the switch from one file to the next) are left out."""
    runs = []
    for frequency in tone_frequencies(path):
        if runs and abs(frequency - runs[-1][0]) <= runs[-1][0] * 0.1:
            runs[-1][1].append(frequency)
        else:
            runs.append((frequency, [frequency]))
    tones = [(sorted(found)[len(found) // 2], len(found) * 0.05) for _, found in runs]
    merged = []
    for frequency, seconds in (tone for tone in tones if tone[1] >= shortest):
        if merged and abs(frequency - merged[-1][0]) <= merged[-1][0] * 0.1:
            merged[-1] = (merged[-1][0], merged[-1][1] + seconds)
        else:
            merged.append((frequency, seconds))
    return merged


def channel_peaks(path):
    """Peak amplitude (0..1) of each channel of a 16-bit WAV file."""
    with wave.open(path) as recording:
        channels = recording.getnchannels()
        frames = recording.readframes(recording.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames[: len(frames) // 2 * 2])
    return [max((abs(s) for s in samples[c::channels]), default=0) / 32768 for c in range(channels)]


_SHOTS_CLEARED = set()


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
        # Pictures of an earlier run's failures would tell of faults that may be gone: cleared once a run.
        if type(self) not in _SHOTS_CLEARED:
            _SHOTS_CLEARED.add(type(self))
            for stale in glob.glob(self.shot_path("FAILED-*")):
                os.remove(stale)

    def tearDown(self):
        self.player.stop()
        for process in getattr(self, "_recorders", []):
            if process.process.poll() is None:
                process.process.kill()
                process.process.wait()
        if not os.environ.get("SORVEL_KEEP_E2E"):
            shutil.rmtree(self.root, ignore_errors=True)

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as file:
            return file.read()

    def write(self, name, content):
        with open(os.path.join(self.folder, name), "wb") as file:
            file.write(content)

    def record(self):
        """Starts recording the sink's monitor into a new file of the test's folder."""
        self._recorders = getattr(self, "_recorders", [])
        recorder = Recorder(os.path.join(self.root, "recording%d.wav" % len(self._recorders)))
        self._recorders.append(recorder)
        return recorder

    def require_sound(self):
        """Skips the current subtest when sound cannot come out: the program was built without its
        media-player component, or no sound server runs (outside scripts/test)."""
        if not self.player.has_player():
            self.skipTest("the program has no media-player component yet (it says: %s)" % NO_PLAYER_MESSAGE)
        if run("pactl", "info", check=False).returncode != 0:
            self.skipTest("no sound server: run through scripts/test")

    def check_sound(self, what, check):
        """Runs check() as a subtest of its own, skipped when no sound can come out."""
        with self.subTest(sound=what), self.step(what + " (sound)"):
            self.require_sound()
            check()

    def shot_path(self, name):
        os.makedirs(SCREENSHOTS, exist_ok=True)
        # Safe in a file name, and still a glob pattern for setUp.
        name = re.sub(r"[^A-Za-z0-9*]+", "-", name).strip("-")
        return os.path.join(SCREENSHOTS, "%s-%s.png" % (type(self).__name__, name))

    def shot(self, name, screen=None):
        """Keeps a picture of the screen in the build folder; returns the picture."""
        screen = screen or self.player.grab()
        screen.save(self.shot_path(name))
        return screen

    @contextlib.contextmanager
    def step(self, name):
        """A named step of the scenario: when it fails, says which and keeps a picture of the screen."""
        try:
            yield
        except unittest.SkipTest:
            raise
        except BaseException:
            path = self.shot_path("FAILED-" + name)
            try:
                Image.grab(DISPLAY).save(path)
            except (subprocess.CalledProcessError, OSError) as error:
                path = "none (%s)" % error
            print("\n%s: step failed: %s; screenshot: %s" % (self.id(), name, path), file=sys.stderr)
            if os.path.exists(self.player.stderr):
                print("the program's standard error:\n" + self.player.stderr_text(), file=sys.stderr)
            raise

"""Broken and strange files: a queue of truncated, empty, random, folder, FIFO and permission-denied ".mp3"
entries among good ones, a file name that is not UTF-8, a read-only program folder and a settings file
of random bytes. Nothing crashes or hangs, the good files still play, and nothing on disk is lost.

Tests run as root, whom file modes do not stop. So "cannot be read" is a FIFO (opening it for reading
waits for a writer that never comes) and a link to a file of /proc that refuses reading even to root
(/proc/sys/vm/drop_caches, a write-only setting)."""

import hashlib
import os
import random
import subprocess
import time
import unittest

from harness import PlayerTest, make_tone, rect, tones_heard

PL_BOX = rect(3600, 1200, 255, 195)
NEXT = rect(1560, 1440, 375, 255)
CLOSE = rect(4200, 0, 255, 255)
DENIED = "/proc/sys/vm/drop_caches"
# Each step of the queue: long enough to hear a good file, shorter than any file that plays (a file that
# ends moves the queue on by itself).
STEP_SECONDS = 0.8


def centre(place):
    x, y, width, height = place
    return x + width // 2, y + height // 2


def snapshot(folder):
    """Every entry below a folder: its kind and, for a file, the hash of its bytes. Links and FIFOs are
    not followed or opened."""
    found = {}
    for parent, folders, files in os.walk(os.fsencode(folder)):
        for name in folders + files:
            path = os.path.join(parent, name)
            if os.path.islink(path):
                found[path] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                found[path] = ("folder",)
            elif os.path.isfile(path):
                with open(path, "rb") as file:
                    found[path] = ("file", hashlib.sha256(file.read()).hexdigest())
            else:
                found[path] = ("other", os.stat(path).st_mode)
    return found


class BrokenFiles(PlayerTest):
    def setUp(self):
        super().setUp()
        self.random = random.Random(2024)
        music = os.fsencode(self.music)
        self.good = {
            440: os.fsencode(make_tone(os.path.join(self.music, "good.mp3"), 3.0, 440)),
            660: os.fsencode(make_tone(os.path.join(self.music, "also good.mp3"), 3.0, 660)),
        }
        # Latin-1 bytes in a name: not UTF-8. sox and lame get a plain name, then the file is renamed.
        latin1 = os.path.join(music, b"caf\xe9 \xff.mp3")
        os.rename(make_tone(os.path.join(self.music, "latin1.mp3"), 3.0, 880), latin1)
        self.good[880] = latin1

        truncated = make_tone(os.path.join(self.music, "truncated.mp3"), 4.0, 300)
        with open(truncated, "rb") as file:
            whole = file.read()
        with open(truncated, "wb") as file:
            file.write(whole[: len(whole) // 2 + 77])  # cut in the middle of a frame
        cut_tag = os.path.join(self.music, "cut in its tag.mp3")
        tagged = make_tone(os.path.join(self.music, "tagged.mp3"), 1.0, 500)
        with open(tagged, "rb") as file:
            audio = file.read()
        # An ID3v2 tag announcing 100000 bytes, the file ending after 2000 of them.
        tag = b"ID3\x03\x00\x00" + bytes([0, 6, 13, 32]) + self.random.randbytes(100000)
        with open(cut_tag, "wb") as file:
            file.write((tag + audio)[:2000])
        os.remove(tagged)
        empty = os.path.join(self.music, "empty.mp3")
        open(empty, "wb").close()
        noise = os.path.join(self.music, "random.mp3")
        with open(noise, "wb") as file:
            file.write(self.random.randbytes(65536))
        folder = os.path.join(self.music, "folder.mp3")
        os.mkdir(folder)
        fifo = os.path.join(self.music, "fifo.mp3")
        os.mkfifo(fifo)
        denied = os.path.join(self.music, "denied.mp3")
        os.symlink(DENIED, denied)
        missing = os.path.join(self.music, "missing.mp3")

        # A file that fails to open never ends by itself, so one stands before each good file: a good
        # file is reached by a press of next only, and plays for a whole step.
        queue = [self.good[440], truncated, empty, noise, folder, fifo, denied, self.good[880], cut_tag, missing,
                 self.good[660]]
        self.queue = [os.fsencode(entry) for entry in queue]
        self.listed = b"".join(entry + b"\r\n" for entry in self.queue)

    def tearDown(self):
        # The program runs from the mounted folder: it ends first, and the folder is unmounted before
        # it is removed.
        self.player.stop()
        if getattr(self, "mounted", False):
            subprocess.run(["umount", self.folder], check=True)
        super().tearDown()

    def can_read_denied(self):
        try:
            with open(DENIED, "rb"):
                return True
        except PermissionError:
            return False

    def step_through_the_queue(self, player):
        """Next from the first entry to the last, checking after each step that the program runs."""
        for index, entry in enumerate(self.queue):
            player.click(player.main, *centre(NEXT))
            time.sleep(STEP_SECONDS)
            self.assertIsNone(player.process.poll(), "the program ended at entry %d, %r: %s" %
                              (index, entry, player.stderr_text()))

    def close_and_check_the_lists(self, player, load1):
        # A hung program would not take the click.
        player.click(player.main, *centre(CLOSE))
        self.assertEqual(player.wait_for_exit(timeout=20), 0, player.stderr_text())
        self.assertEqual(self.read("load1.lst"), load1)
        self.assertEqual(self.read("load2.lst"), load1)

    def assert_good_files_heard(self, recording):
        heard = [frequency for frequency, seconds in tones_heard(recording) if seconds >= 0.3]
        for frequency, path in self.good.items():
            self.assertTrue(any(abs(f - frequency) <= frequency * 0.1 for f in heard),
                            "%r (%d Hz) was not heard; heard %s" % (path, frequency, [round(f) for f in heard]))

    def test_a_queue_of_broken_files_among_good_ones(self):
        self.assertFalse(self.can_read_denied(), DENIED + " should refuse reading even to root")
        self.write("load1.lst", self.listed)
        before = snapshot(self.music)
        with self.step("start with the queue and show the playlist"):
            player = self.player.start()
            player.click(player.main, *centre(PL_BOX))
            player.wait_for_window(lambda w: w.wid != player.main.wid, what="the playlist window")
        with self.step("next through every entry"):
            recorder = self.record()
            self.step_through_the_queue(player)
            recorder.stop()
            self.shot("after-the-queue")
        with self.subTest(sound="the good files sound"), self.step("the good files sound"):
            self.require_sound()
            self.assert_good_files_heard(recorder.path)
        with self.step("close: the queue is kept, the files are as they were"):
            self.close_and_check_the_lists(player, self.listed)
            self.assertEqual(snapshot(self.music), before)

    def test_a_settings_file_of_random_bytes(self):
        settings = self.random.randbytes(65536)
        self.write("Myini.ini", settings)
        self.write("load1.lst", self.good[440] + b"\r\n")
        with self.step("start: no skin, no message"):
            player = self.player.start()
            time.sleep(0.5)
            self.assertEqual(len(player.windows()), 1, "a message box or another window is shown")
        with self.step("a good file plays"):
            recorder = self.record()
            player.click(player.main, *centre(NEXT))
            time.sleep(1.0)
            recorder.stop()
        with self.subTest(sound="the file sounds"), self.step("the file sounds"):
            self.require_sound()
            self.assertTrue(any(abs(f - 440) <= 44 for f, _ in tones_heard(recorder.path)),
                            "heard %s" % tones_heard(recorder.path))
        with self.step("close: the settings file is unchanged"):
            self.close_and_check_the_lists(player, self.good[440] + b"\r\n")
            self.assertEqual(self.read("Myini.ini"), settings)

    def test_a_read_only_program_folder(self):
        listed = self.good[440] + b"\r\n" + self.good[660] + b"\r\n"
        self.write("load1.lst", listed)
        self.write("load2.lst", b"titles of an earlier run\r\n")
        self.write("Myini.ini", b"[]\r\nload=blue\r\n")
        mount = subprocess.run(["mount", "--bind", self.folder, self.folder], capture_output=True, text=True)
        if mount.returncode != 0:
            self.skipTest("cannot make the program folder read-only: mount --bind failed (%s)" %
                          mount.stderr.strip())
        self.mounted = True
        remount = subprocess.run(["mount", "-o", "remount,bind,ro", self.folder], capture_output=True, text=True)
        if remount.returncode != 0:
            self.skipTest("cannot make the program folder read-only: remount failed (%s)" % remount.stderr.strip())
        with self.assertRaises(OSError):
            open(os.path.join(self.folder, "probe"), "wb")
        before = snapshot(self.folder)

        with self.step("start, show the playlist and play"):
            player = self.player.start()
            player.click(player.main, *centre(PL_BOX))
            player.wait_for_window(lambda w: w.wid != player.main.wid, what="the playlist window")
            recorder = self.record()
            player.click(player.main, *centre(NEXT))
            time.sleep(1.0)
            player.click(player.main, *centre(NEXT))
            time.sleep(1.0)
            recorder.stop()
        with self.subTest(sound="both files sound"), self.step("both files sound"):
            self.require_sound()
            frequencies = [f for f, _ in tones_heard(recorder.path)]
            for wanted in (440, 660):
                self.assertTrue(any(abs(f - wanted) <= wanted * 0.1 for f in frequencies),
                                "%d Hz not heard; heard %s" % (wanted, [round(f) for f in frequencies]))
        with self.step("close: no message, every file as it was"):
            # The lists cannot be written: each keeps what it held, and nothing is said.
            self.assertEqual(len(player.windows()), 2)
            player.click(player.main, *centre(CLOSE))
            self.assertEqual(player.wait_for_exit(timeout=20), 0, player.stderr_text())
            self.assertEqual(snapshot(self.folder), before)


if __name__ == "__main__":
    unittest.main()

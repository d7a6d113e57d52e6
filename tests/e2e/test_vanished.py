"""A queue whose files have vanished since it was saved, with a corrupt MP3 among good ones: the program
goes on, the good files play, and the queue is kept as it was."""

import os
import random
import shutil
import time
import unittest

from harness import Main, PlayerTest, centre, make_tone, tones_heard


class VanishedAndCorrupt(PlayerTest):
    def setUp(self):
        super().setUp()
        good1 = make_tone(os.path.join(self.music, "good1.mp3"), 2.0, 330)
        vanished = make_tone(os.path.join(self.music, "vanished.mp3"), 2.0, 440)
        corrupt = make_tone(os.path.join(self.music, "corrupt.mp3"), 2.0, 770)
        gone = os.path.join(self.music, "gone")
        os.makedirs(gone)
        in_gone_folder = make_tone(os.path.join(gone, "lost.mp3"), 2.0, 440)
        good2 = make_tone(os.path.join(self.music, "good2.mp3"), 2.0, 550)
        # Its middle third overwritten with noise, which may hold false frame syncs.
        with open(corrupt, "r+b") as file:
            data = bytearray(file.read())
            third = len(data) // 3
            data[third:2 * third] = random.Random(7).randbytes(third)
            file.seek(0)
            file.write(data)
        self.queue = [good1, vanished, corrupt, in_gone_folder, good2]
        self.listed = b"".join(path.encode() + b"\r\n" for path in self.queue)
        self.write("load1.lst", self.listed)
        # They vanish after the queue was saved: one file, and a whole folder.
        os.remove(vanished)
        shutil.rmtree(gone)

    def assert_running(self):
        player = self.player
        self.assertIsNone(player.process.poll(), "the program ended: " + player.stderr_text())
        self.assertIn(player.main.wid, [w.wid for w in player.windows()], "the main window is gone")

    def play(self, playlist, rows, index, seconds):
        """Double-clicks an entry and records what is heard for a while."""
        recorder = self.record()
        self.player.double_click_row(playlist, rows, index)
        time.sleep(seconds)
        recorder.stop()
        return tones_heard(recorder.path)

    def assert_tones(self, tones, *frequencies):
        self.assertEqual(len(tones), len(frequencies), "heard %s" % tones)
        for (heard, _), wanted in zip(tones, frequencies):
            self.assertAlmostEqual(heard, wanted, delta=wanted * 0.1, msg="heard %s" % tones)

    def test_program_goes_on_and_good_files_play(self):
        with self.step("start with the queue in load1.lst"):
            player = self.player.start()
            player.click(player.main, *centre(Main.PL_BOX))
            playlist = player.wait_for_window(lambda w: w.wid != player.main.wid, what="the playlist window")
            rows = player.wait_for_rows(playlist, 5)
            self.shot("queue")

        with self.step("a vanished file plays nothing"):
            heard = self.play(playlist, rows, 1, 1.0)
            self.assert_running()
            self.shot("vanished-entry")
        self.check_sound("a vanished file is silent", lambda: self.assertEqual(heard, []))

        with self.step("a good file plays, and its end advances to the vanished one"):
            heard = self.play(playlist, rows, 0, 3.0)
            self.assert_running()
        self.check_sound("the good file sounds", lambda: self.assert_tones(heard, 330))

        with self.step("a file in a vanished folder plays nothing"):
            heard = self.play(playlist, rows, 3, 1.0)
            self.assert_running()
        self.check_sound("a file in a vanished folder is silent", lambda: self.assertEqual(heard, []))

        with self.step("the corrupt file plays what can be decoded"):
            heard = self.play(playlist, rows, 2, 3.0)
            self.assert_running()
            self.shot("corrupt-entry")
        self.check_sound("the corrupt file's sound starts", lambda: self.assertAlmostEqual(
            heard[0][0] if heard else 0, 770, delta=77, msg="heard %s" % heard))

        with self.step("the last good file plays"):
            heard = self.play(playlist, rows, 4, 1.2)
            self.assert_running()
        self.check_sound("the last good file sounds", lambda: self.assert_tones(heard, 550))

        with self.step("the close label ends the program and keeps the whole queue"):
            player.click(player.main, *centre(Main.CLOSE))
            self.assertEqual(player.wait_for_exit(), 0)
            self.assertEqual(self.read("load1.lst"), self.listed)
            self.assertEqual(self.read("load2.lst"), self.listed)


if __name__ == "__main__":
    unittest.main()

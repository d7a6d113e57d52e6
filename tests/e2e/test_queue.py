"""A queue of generated MP3s: shown by "PL", played by a double-click, stepped through by next and
previous and by a file's end, and carried to the next run in the two list files."""

import os
import time
import unittest

from harness import Main, Player, Playlist, PlayerTest, centre, lit, make_tone, px, tones_heard, wait_until

PLAY, PAUSE, STOP, NEXT, PREVIOUS = Main.PLAY, Main.PAUSE, Main.STOP, Main.NEXT, Main.PREVIOUS
TITLE_STRIP, BITRATE, SAMPLE_RATE, LAYER = Main.TITLE_STRIP, Main.BITRATE, Main.SAMPLE_RATE, Main.LAYER


def inside(image, place):
    x, y, width, height = place
    return image.crop(x, y, width, height)


def orange(rgb):
    r, g, b = rgb
    return r > 150 and 40 < g < 200 and b < 90


class Queue(PlayerTest):
    def setUp(self):
        super().setUp()
        # Each file its own tone, so that what is heard tells which file plays. The first one differs
        # from the others in bitrate and sample rate, so the readouts must change between them.
        self.tones = [
            make_tone(os.path.join(self.music, "first.mp3"), 2.5, 330, rate=32000, bitrate=192),
            make_tone(os.path.join(self.music, "second.mp3"), 2.5, 550),
            make_tone(os.path.join(self.music, "third.mp3"), 2.0, 770),
        ]
        self.added = make_tone(os.path.join(self.music, "added.mp3"), 2.5, 990)

    def reference_readouts(self):
        """How the sample-rate and layer boxes look holding given texts: typed into them in an instance
        of the program of its own, then the focus taken away by a click on stop. The program draws the
        texts it writes there the same way, pixel for pixel."""
        folder = os.path.join(self.root, "reference", "program")
        os.makedirs(folder)
        player = Player(folder).start()
        try:
            looks = {}
            for box, text in ((SAMPLE_RATE, " 32000"), (SAMPLE_RATE, " 44100"), (LAYER, "MPEG-III")):
                player.click(player.main, box[0] + 4, box[1] + 4)
                player.keys("ctrl+a")
                player.type_text(text)
                # The program shows the start of a text wider than its box.
                player.keys("Home")
                player.click(player.main, *centre(STOP))
                time.sleep(0.2)
                looks[text] = inside(player.main.image(player.grab()), box)
            return looks
        finally:
            player.stop()

    def main_part(self, place, screen=None):
        return inside(self.player.main.image(screen or self.player.grab()), place)

    def selected_row(self, playlist, rows):
        """The index of the highlighted row, -1 for none: its background is filled, not black."""
        image = playlist.image(self.player.grab())
        x, _, width, _ = Playlist.LIST
        filled = lambda top, bottom: image.crop(x + 3, top, width - 6, bottom - top).count(lit) > (
            (width - 6) * (bottom - top) / 2)
        chosen = [i for i, (top, bottom) in enumerate(rows) if filled(top, bottom)]
        return chosen[0] if len(chosen) == 1 else -1

    def assert_heard(self, recording, *frequencies):
        """The recording ends with these tones, in this order; what played before may come first."""
        tones = tones_heard(recording)
        last = tones[-len(frequencies):]
        matches = len(last) == len(frequencies) and all(
            abs(heard - wanted) <= wanted * 0.1 for (heard, _), wanted in zip(last, frequencies))
        found = [(round(frequency), round(seconds, 2)) for frequency, seconds in tones]
        self.assertTrue(matches, "heard %s, wanted it to end in %s Hz" % (found, frequencies))

    def play_and_listen(self, action, seconds):
        recorder = self.record()
        action()
        time.sleep(seconds)
        recorder.stop()
        return recorder.path

    def test_queue_played_stepped_and_kept(self):
        with self.step("reference looks of the readouts"):
            looks = self.reference_readouts()

        with self.step("start with a queue in load1.lst"):
            listed = b"".join(path.encode() + b"\r\n" for path in self.tones)
            self.write("load1.lst", listed)
            player = self.player.start()
            wait_until(lambda: self.main_part(TITLE_STRIP).count(orange) > 20, "the window to be drawn")
            start = self.shot("start")
            design = {place: self.main_part(place, start)
                      for place in (TITLE_STRIP, BITRATE, SAMPLE_RATE, LAYER)}
            self.assertEqual(len(player.windows()), 1)

        with self.step("PL shows the playlist with the queue"):
            player.click(player.main, *centre(Main.PL_BOX))
            playlist = player.wait_for_window(lambda w: w.wid != player.main.wid, what="the playlist window")
            x, y, width, height = player.main.geometry()
            self.assertEqual(playlist.geometry(), (x, y + height, width, px(3555)))
            rows = player.wait_for_rows(playlist, 3)
            self.shot("playlist")

        with self.step("add a file through the open dialog"):
            player.click(playlist, *centre(Playlist.ADD))
            player.click(playlist, *centre(Playlist.ADD_FILE))
            dialog = player.wait_for_new_window([player.main, playlist], what="the open dialog")
            player.type_text(self.added)
            self.shot("open-dialog")
            player.keys("Return")
            player.wait_for_window_gone(dialog, "the open dialog to close")
            rows = player.wait_for_rows(playlist, 4)
            self.assertEqual(self.selected_row(playlist, rows), -1)

        with self.step("a double-click plays the first entry and shows it"):
            first = self.play_and_listen(lambda: player.double_click_row(playlist, rows, 0), 1.2)
            screen = self.shot("first-entry-playing")
            self.assertEqual(self.selected_row(playlist, rows), 0)
            title = self.main_part(TITLE_STRIP, screen)
            self.assertNotEqual(title, design[TITLE_STRIP], "the title strip still shows its start text")
            self.assertGreater(title.count(orange), 20, "no title in the title strip")
            # 192 kbit/s, 32000 Hz, layer III.
            self.assertNotEqual(self.main_part(BITRATE, screen), design[BITRATE])
            self.assertEqual(self.main_part(SAMPLE_RATE, screen), looks[" 32000"])
            self.assertEqual(self.main_part(LAYER, screen), looks["MPEG-III"])
        self.check_sound("the first entry sounds", lambda: self.assert_heard(first, 330))

        with self.step("next plays the second entry"):
            second = self.play_and_listen(lambda: player.click(player.main, *centre(NEXT)), 1.2)
            screen = self.shot("next")
            self.assertEqual(self.selected_row(playlist, rows), 1)
            # Next leaves the title strip and the readouts as they were.
            self.assertEqual(self.main_part(TITLE_STRIP, screen), title)
            self.assertEqual(self.main_part(SAMPLE_RATE, screen), looks[" 32000"])
        self.check_sound("next sounds the second entry", lambda: self.assert_heard(second, 550))

        with self.step("previous plays the first entry again"):
            again = self.play_and_listen(lambda: player.click(player.main, *centre(PREVIOUS)), 1.2)
            self.assertEqual(self.selected_row(playlist, rows), 0)
            self.assertEqual(self.main_part(TITLE_STRIP), title)
        self.check_sound("previous sounds the first entry", lambda: self.assert_heard(again, 330))

        with self.step("a double-click plays the entry added by the dialog"):
            added = self.play_and_listen(lambda: player.double_click_row(playlist, rows, 3), 1.2)
            screen = self.shot("added-entry-playing")
            self.assertEqual(self.selected_row(playlist, rows), 3)
            # Its title is the bare file name, much shorter than the restored entries' full paths.
            added_title = self.main_part(TITLE_STRIP, screen)
            self.assertNotEqual(added_title, title)
            width = lambda image: max((x for y in range(image.height) for x in range(image.width)
                                       if orange(image.pixel(x, y))), default=0)
            self.assertLess(width(added_title), width(title) * 0.6)
            # 128 kbit/s, drawn exactly as the box's own text at start; 44100 Hz.
            self.assertEqual(self.main_part(BITRATE, screen), design[BITRATE])
            self.assertEqual(self.main_part(SAMPLE_RATE, screen), looks[" 44100"])
            self.assertEqual(self.main_part(LAYER, screen), looks["MPEG-III"])
        self.check_sound("the added entry sounds", lambda: self.assert_heard(added, 990))

        def advance():
            recording = self.play_and_listen(lambda: player.double_click_row(playlist, rows, 2), 3.2)
            self.assertEqual(self.selected_row(playlist, rows), 3)
            self.shot("advanced")
            self.assert_heard(recording, 770, 990)

        # Only a player that plays reports the file's end, which advances the queue.
        self.check_sound("the third entry's end advances to the next", advance)

        # What the sound server still holds when playback pauses or stops is heard a little later.
        with self.step("pause silences it"):
            player.click(player.main, *centre(PAUSE))
            time.sleep(0.4)
            paused = self.play_and_listen(lambda: None, 0.8)
        self.check_sound("pause silences it", lambda: self.assertEqual(tones_heard(paused), []))

        with self.step("play starts the selected entry"):
            # With sound, the advance has selected the entry added by the dialog.
            shown = self.main_part(TITLE_STRIP)
            played = self.play_and_listen(lambda: player.click(player.main, *centre(PLAY)), 1.2)
            self.assertEqual(self.main_part(TITLE_STRIP), shown, "play changed the title strip")
        self.check_sound("play sounds the selected entry", lambda: self.assert_heard(played, 990))

        with self.step("stop silences it"):
            player.click(player.main, *centre(STOP))
            time.sleep(0.4)
            stopped = self.play_and_listen(lambda: None, 0.8)
        self.check_sound("stop silences it", lambda: self.assertEqual(tones_heard(stopped), []))

        with self.step("the close label ends the program"):
            player.click(player.main, *centre(Main.CLOSE))
            self.assertEqual(player.wait_for_exit(), 0)

        with self.step("the list files hold the queue"):
            # The close wrote the shown titles (the added entry by its bare name) to load2.lst; the
            # main window's unload then loaded the playlist again from load1.lst and wrote both anew.
            expected = listed + self.added.encode() + b"\r\n"
            self.assertEqual(self.read("load1.lst"), expected)
            self.assertEqual(self.read("load2.lst"), expected)


if __name__ == "__main__":
    unittest.main()

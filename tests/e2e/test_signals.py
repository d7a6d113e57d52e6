"""SIGTERM, SIGINT and SIGHUP (shut-down, an interrupt, a terminal closing) close the main window the way
the window system closes it: its unload writes the queue to the list files, and the program ends with
status 0."""

import os
import signal
import time
import unittest

from harness import PlayerTest, make_tone, rect

PL_BOX = rect(3600, 1200, 255, 195)
NEXT = rect(1560, 1440, 375, 255)
# The playlist window's "Add" button and the "File" button that it folds out.
ADD, ADD_FILE = rect(120, 3120, 375, 255), rect(120, 2880, 375, 255)


def centre(place):
    x, y, width, height = place
    return x + width // 2, y + height // 2


class Signals(PlayerTest):
    def setUp(self):
        super().setUp()
        self.songs = [make_tone(os.path.join(self.music, name), 1.0, frequency)
                      for name, frequency in (("één.mp3", 440), ("zwei drei.mp3", 660))]
        self.added = make_tone(os.path.join(self.music, "added.mp3"), 1.0, 880)
        # An empty entry is kept as an empty line.
        self.listed = b"".join(line + b"\r\n" for line in
                               [self.songs[0].encode(), b"", self.songs[1].encode()])

    def start_with_the_queue(self):
        for name in ("load1.lst", "load2.lst"):
            if os.path.exists(os.path.join(self.folder, name)):
                os.remove(os.path.join(self.folder, name))
        self.write("load1.lst", self.listed)
        player = self.player.start()
        time.sleep(0.3)
        return player

    def show_playlist(self, player):
        player.click(player.main, *centre(PL_BOX))
        return player.wait_for_window(lambda w: w.wid != player.main.wid, what="the playlist window")

    def open_add_dialog(self, player, playlist):
        player.click(playlist, *centre(ADD))
        player.click(playlist, *centre(ADD_FILE))
        return player.wait_for_new_window([player.main, playlist], what="the open dialog")

    def add_entry(self, player, playlist):
        dialog = self.open_add_dialog(player, playlist)
        player.type_text(self.added)
        player.keys("Return")
        player.wait_for_window_gone(dialog, "the open dialog to close")

    def play_first(self, player, playlist):
        # Next with nothing selected selects the first entry and plays it.
        player.click(player.main, *centre(NEXT))
        time.sleep(0.5)

    def close_by(self, signum):
        self.player.process.send_signal(signum)
        self.assertEqual(self.player.wait_for_exit(timeout=20), 0, self.player.stderr_text())

    def test_each_signal_closes_the_main_window_and_keeps_the_queue(self):
        added_path = self.added.encode() + b"\r\n"
        added_title = os.path.basename(self.added).encode() + b"\r\n"
        cases = [
            # The playlist was never shown: the unload loads it, hidden, and writes what it read.
            (signal.SIGINT, "the playlist never shown", None, self.listed, self.listed),
            # An entry added by the dialog: its full path goes to load1.lst and its title, the bare name,
            # to load2.lst. A close by the close label would write load2.lst again from load1.lst;
            # a close by the window system does not.
            (signal.SIGTERM, "an entry added to the shown playlist", self.add_entry,
             self.listed + added_path, self.listed + added_title),
            # The open dialog still waits for the user when the terminal closes.
            (signal.SIGHUP, "the open dialog up", self.open_add_dialog, self.listed, self.listed),
            (signal.SIGTERM, "the first entry playing", self.play_first, self.listed, self.listed),
        ]
        for signum, state, prepare, load1, load2 in cases:
            with self.subTest(signal=signum.name, state=state), self.step("%s with %s" % (signum.name, state)):
                player = self.start_with_the_queue()
                if prepare:
                    prepare(player, self.show_playlist(player))
                self.close_by(signum)
                self.assertEqual(self.read("load1.lst"), load1)
                self.assertEqual(self.read("load2.lst"), load2)
                self.assertEqual(player.files(), ["load1.lst", "load2.lst"])


if __name__ == "__main__":
    unittest.main()

import time
import unittest

from harness import PlayerTest, px


class FirstStart(PlayerTest):
    def test_main_window_alone_and_nothing_written_until_the_playlist_closes(self):
        player = self.player.start()
        time.sleep(0.5)
        self.assertEqual(player.main.geometry(), (px(5370), px(3840), px(4455), px(1815)))
        self.assertEqual(len(player.windows()), 1)
        self.assertEqual(player.files(), [])

        # The close label ends the program; on the way out the playlist window writes its lists.
        player.click(player.main, px(4200) + 8, 8)
        self.assertEqual(player.wait_for_exit(), 0)
        self.assertEqual(player.files(), ["load1.lst", "load2.lst"])
        self.assertEqual(self.read("load1.lst"), b"\r\n")
        self.assertEqual(self.read("load2.lst"), b"\r\n")


if __name__ == "__main__":
    unittest.main()

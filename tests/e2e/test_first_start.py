import os
import subprocess
import tempfile
import time
import unittest

from harness import BUILD_DIR, PlayerTest, px


class FirstStart(PlayerTest):
    def test_main_window_alone_and_nothing_written_until_the_playlist_closes(self):
        player = self.player.start()
        time.sleep(0.5)
        self.assertEqual(player.main.geometry(), (px(5370), px(3840), px(4455), px(1815)))
        self.assertEqual(len(player.windows()), 1)
        self.assertEqual(player.files(), [])
        self.shot("main-window")

        # The close label ends the program; on the way out the playlist window writes its lists.
        player.click(player.main, px(4200) + 8, 8)
        self.assertEqual(player.wait_for_exit(), 0)
        self.assertEqual(player.files(), ["load1.lst", "load2.lst"])
        # No list file gave no entry, so the empty queue is written as empty files.
        self.assertEqual(self.read("load1.lst"), b"")
        self.assertEqual(self.read("load2.lst"), b"")


class WithoutDisplay(unittest.TestCase):
    def test_says_how_to_start_it_instead_of_a_toolkit_error(self):
        unset = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
        env = {name: value for name, value in os.environ.items() if name not in unset}
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "sorvel-mp3")
            os.symlink(os.path.abspath(os.path.join(BUILD_DIR, "sorvel-mp3")), program)
            result = subprocess.run([program], env=env, capture_output=True, text=True, timeout=30)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("no display", result.stderr)
            self.assertIn("xvfb-run -a " + program, result.stderr)
            self.assertNotIn("qt.qpa", result.stderr)
            self.assertEqual(os.listdir(folder), ["sorvel-mp3"], "it wrote files")


if __name__ == "__main__":
    unittest.main()

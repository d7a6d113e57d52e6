"""Window moves under a real window manager, which takes the pointer for the move: the press handler's
later steps (the program menu) must still wait until the button is released."""

import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import Main, PlayerTest, centre, rect, wait_until, xdotool

# The main window's top-left label: any press moves the window, then opens the program menu.
LABEL5 = centre(rect(0, 0, 255, 135))


def free_display():
    for number in range(140, 200):
        if not any(os.path.exists(path % number) for path in ("/tmp/.X%d-lock", "/tmp/.X11-unix/X%d")):
            return number
    raise unittest.SkipTest("no free X display number")


class UnderAWindowManager(PlayerTest):
    def setUp(self):
        if not all(shutil.which(tool) for tool in ("openbox", "Xvfb", "xprop")):
            self.skipTest("openbox, Xvfb or xprop missing: scripts/setup installs them")
        number = free_display()
        # Cleanups, unlike tearDown, run also when a later step of setUp fails.
        self.start_server(["Xvfb", ":%d" % number, "-screen", "0", "1024x768x24", "-nolisten", "tcp"])
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%d" % number), "the X server")
        self.addCleanup(setattr, harness, "DISPLAY", harness.DISPLAY)
        harness.DISPLAY = ":%d" % number
        env = {**os.environ, "DISPLAY": harness.DISPLAY}
        self.start_server(["openbox"], env=env)
        # A window manager marks the root window once it manages the screen.
        wait_until(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                         env=env, capture_output=True, text=True).stdout,
                   "the window manager")
        super().setUp()

    def start_server(self, args, env=None):
        server = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)

    def press_label5_and_move(self, dx, dy):
        """Presses the left button on Label5, moves the mouse by (dx, dy) and holds it there; gives the
        main window's place before the press."""
        player = self.player
        x, y, _, _ = player.main.geometry()
        xdotool("mousemove", x + LABEL5[0], y + LABEL5[1])
        time.sleep(0.2)
        xdotool("mousedown", 1)
        time.sleep(0.2)
        for step in range(1, 6):
            xdotool("mousemove", x + LABEL5[0] + dx * step // 5, y + LABEL5[1] + dy * step // 5)
            time.sleep(0.05)
        time.sleep(0.3)
        return x, y

    def test_the_program_menu_opens_after_the_move_has_ended(self):
        cases = [("a click", 0, 0), ("a drag", 60, 40)]
        player = self.player.start()
        for name, dx, dy in cases:
            with self.subTest(name), self.step(name + " on the top-left label"):
                known = player.windows()
                x, y = self.press_label5_and_move(dx, dy)
                self.assertEqual(player.main.geometry()[:2], (x + dx, y + dy), "the window did not follow")
                self.assertEqual(len(player.windows()), len(known), "a menu opened while the button was down")
                xdotool("mouseup", 1)
                menu = player.wait_for_new_window(known, "the program menu after the release")
                self.shot(name + " menu")
                player.keys("Escape")
                player.wait_for_window_gone(menu, "the menu closed")
                self.assertEqual(player.main.geometry()[:2], (x + dx, y + dy))

    def test_the_playlist_docks_again_at_the_next_move_after_a_drag(self):
        player = self.player.start()
        known = player.windows()
        player.click(player.main, *centre(Main.PL_BOX))
        playlist = player.wait_for_new_window(known, "the playlist window")
        with self.step("drag the main window by its background"):
            x, y, _, height = player.main.geometry()
            bx, by = Main.BACKGROUND
            player.drag(player.main, bx, by, x + bx + 50, y + by + 30)
            self.assertEqual(player.main.geometry()[:2], (x + 50, y + 30))
            # Nothing else moves with it until the pointer moves over the main window again.
            self.assertEqual(playlist.geometry()[:2], (x, y + height))
        with self.step("move over the main window"):
            player.move_over(player.main, *Main.BACKGROUND)
            wait_until(lambda: playlist.geometry()[:2] == (x + 50, y + 30 + height), "the playlist docked")


if __name__ == "__main__":
    unittest.main()

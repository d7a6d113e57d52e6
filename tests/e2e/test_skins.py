"""The skin chooser, opened through the main menu, applies "red" to the three skinned windows and
stores it; the next start opens red."""

import os
import unittest

from harness import BUILD_DIR, SOURCE_DIR, Main, PlayerTest, centre, px, rect, wait_until
from screen import Image


def line(x1, y1, x2, y2):
    return min(x1, x2), min(y1, y2), abs(x2 - x1) + 1, abs(y2 - y1) + 1


# Where each window's controls cover its background picture, in twips.
COVERED = {
    "main": [
        (3360, 1440, 375, 180), (2520, 1440, 735, 195), (2040, 1440, 375, 255), (120, 1440, 375, 255),
        (480, 1440, 375, 255), (1560, 1440, 375, 255), (840, 1440, 375, 255), (1200, 1440, 375, 255),
        (3960, 1200, 255, 195), (3600, 1200, 255, 195), (2880, 960, 1215, 135), (1560, 960, 1095, 135),
        (2520, 720, 375, 195), (1680, 720, 375, 195), (480, 600, 735, 255), (1560, 360, 2535, 255),
        (600, 1200, 2775, 135), (480, 360, 615, 255), (3960, 0, 255, 135), (0, 0, 255, 135),
        (4200, 0, 255, 255), (2880, 720, 375, 135), (2040, 720, 375, 135),
        line(1440, 240, 1440, 960), line(240, 960, 1440, 960), line(240, 240, 240, 960),
        line(240, 240, 1440, 240), line(120, 1800, 4440, 1800),
    ],
    "equalizer": [(left, 240, 135, 855) for left in range(480, 3721, 360)] + [
        (4080, 120, 255, 1095), (3840, 1200, 735, 255), (1560, 1200, 1455, 255), (120, 1320, 735, 195),
        (120, 1560, 735, 195),
    ],
    "playlist": [(120, 120, 4095, 2940)] + [(left, 3120, 375, 255) for left in (120, 600, 1080, 1560)],
}
PICTURES = {"main": "main%s.jpg", "equalizer": "main2%s.jpg", "playlist": "main3%s.jpg"}
BUILT_IN = {"main": "frmMain.png", "equalizer": "Equalizer.png", "playlist": "frmList.png"}

# The skin chooser's option "Skin4 (RED)" and its "OK" and "APPLY" labels.
RED_OPTION = rect(120, 1680, 1455, 255)
OK, APPLY = rect(840, 2640, 735, 255), rect(1680, 2640, 735, 255)
# Keys from the main menu's top to "Options", then into it to its first item, "Change Skin".
TO_CHANGE_SKIN = ["Down"] * 6 + ["Right", "Return"]

RED_SETTINGS = b"[]\r\nload=red\r\n"


def uncovered(kind, margin=2):
    """A test of (x, y) in pixels: not under one of the window's controls, nor within margin of one."""
    boxes = [(px(l) - margin, px(t) - margin, px(l + w) + margin, px(t + h) + margin)
             for l, t, w, h in COVERED[kind]]
    return lambda x, y: not any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in boxes)


class Skins(PlayerTest):
    def picture(self, kind, skin):
        return Image.load(os.path.join(BUILD_DIR, PICTURES[kind] % skin))

    def built_in(self, kind):
        return Image.load(os.path.join(SOURCE_DIR, "assets", "builtin", BUILT_IN[kind]))

    def assert_shows(self, kind, window, screen, skin):
        """The window's background, where no control covers it, is the skin's picture and not the
        built-in background. JPEG decoders may differ by a step or two, so exact equality is not asked."""
        shown = window.image(screen)
        picture, built_in = self.picture(kind, skin), self.built_in(kind)
        size = (min(shown.width, picture.width), min(shown.height, picture.height))
        shown, picture, built_in = (image.crop(0, 0, *size) for image in (shown, picture, built_in))
        mask = uncovered(kind)
        to_picture = shown.mean_difference(picture, mask)
        to_built_in = shown.mean_difference(built_in, mask)
        self.assertLess(to_picture, 3, "the %s window does not show %s" % (kind, PICTURES[kind] % skin))
        self.assertGreater(to_built_in, 10 * max(to_picture, 1),
                           "the %s window looks as much like its built-in background" % kind)

    def assert_docked_windows_show(self, player, skin, shot):
        """Docks the playlist and the equalizer under the main window with a move over it, keeps a
        picture and checks that all three show the skin."""
        player.move_over(player.main, *Main.BACKGROUND)
        equalizer, playlist = wait_until(lambda: self.docked(player), "the windows to dock")
        screen = self.shot(shot)
        for kind, window in (("main", player.main), ("equalizer", equalizer), ("playlist", playlist)):
            self.assert_shows(kind, window, screen, skin)

    def docked(self, player):
        """The playlist and the equalizer windows once docked under the main window: (equalizer,
        playlist), or None while they are not in place."""
        x, y, width, height = player.main.geometry()
        others = {w.geometry()[1]: w for w in player.windows() if w.wid != player.main.wid}
        equalizer, playlist = others.get(y + height), others.get(y + height + px(1830))
        if equalizer and playlist and equalizer.geometry()[0] == x and playlist.geometry()[0] == x:
            return equalizer, playlist
        return None

    def test_red_applied_stored_and_opened_again(self):
        with self.step("first start shows the built-in backgrounds"):
            player = self.player.start()
            screen = self.shot("before")
            self.assert_built_in("main", player.main, screen)

        with self.step("open the skin chooser through the main menu"):
            player.right_click(player.main, *Main.BACKGROUND)
            menu = player.wait_for_new_window([player.main], what="the main menu")
            self.shot("main-menu")
            player.keys(*TO_CHANGE_SKIN)
            player.wait_for_window_gone(menu, "the main menu to close")
            chooser = player.wait_for_window(lambda w: w.name() == "frmSkin", what="the skin chooser")
            self.assertEqual(chooser.geometry()[:2], (px(5625), px(4095)))
            # Out of the way of the windows that applying a skin shows: with no window manager on this
            # X server, a window that is shown later stays on top of it.
            player.drag(chooser, 40, 8, 680, 40)
            wait_until(lambda: chooser.geometry()[:2] == (680 - 40, 40 - 8), "the chooser to move")

        with self.step("choose red and apply"):
            player.click(chooser, *centre(RED_OPTION))
            player.click(chooser, *centre(APPLY))
            wait_until(lambda: os.path.exists(os.path.join(self.folder, "Myini.ini")), "Myini.ini")
            self.assertEqual(self.read("Myini.ini"), RED_SETTINGS)
            self.shot("applied")

        with self.step("OK closes the chooser"):
            player.click(chooser, *centre(OK))
            player.wait_for_window_gone(chooser, "the skin chooser to close")
            self.assertEqual(self.read("Myini.ini"), RED_SETTINGS)

        with self.step("the three windows show red"):
            # The chooser showed the playlist and the equalizer; a move over the main window docks them.
            self.assert_docked_windows_show(player, "red", "red")

        with self.step("the close label ends the program and keeps the choice"):
            player.click(player.main, *centre(Main.CLOSE))
            self.assertEqual(player.wait_for_exit(), 0)
            self.assertEqual(self.read("Myini.ini"), RED_SETTINGS)

        with self.step("the next start opens red"):
            player.start()
            self.assert_shows("main", player.main, player.grab(), "red")
            player.click(player.main, *centre(Main.PL_BOX))
            player.click(player.main, *centre(Main.EQ_BOX))
            self.assert_docked_windows_show(player, "red", "red-next-start")
            player.click(player.main, *centre(Main.CLOSE))
            self.assertEqual(player.wait_for_exit(), 0)

    def assert_built_in(self, kind, window, screen):
        shown = window.image(screen)
        self.assertLess(shown.mean_difference(self.built_in(kind), uncovered(kind)), 3)


if __name__ == "__main__":
    unittest.main()

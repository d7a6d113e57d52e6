"""Makes the README's pictures: the main window with the playlist and the equalizer docked under it,
playing a small queue, in a few skins. Not a test; run it on the test X server and sound server, e.g.

    SORVEL_TEST_DISPLAY=:60 SORVEL_BUILD_DIR=build python3 tests/e2e/docs_screenshots.py docs
"""

import os
import shutil
import sys
import tempfile
import time

from harness import Main, Player, Playlist, centre, make_tone, px, wait_until

SKINS = {"default": "default", "blue": "blue", "spherized": "L"}
TONES = [("A4 440 Hz.mp3", 440), ("C#5 554 Hz.mp3", 554), ("E5 659 Hz.mp3", 659), ("A5 880 Hz.mp3", 880)]


def picture(skin, skin_id, out):
    root = tempfile.mkdtemp(prefix="sorvel-docs-")
    try:
        folder, music = os.path.join(root, "program"), os.path.join(root, "Music")
        os.makedirs(folder)
        os.makedirs(music)
        with open(os.path.join(folder, "Myini.ini"), "wb") as file:
            file.write(b"[]\r\nload=" + skin_id.encode() + b"\r\n")
        player = Player(folder).start()
        try:
            player.click(player.main, *centre(Main.PL_BOX))
            player.click(player.main, *centre(Main.EQ_BOX))
            player.move_over(player.main, *Main.BACKGROUND)
            playlist = wait_until(lambda: [w for w in player.windows() if w.geometry()[3] == px(3555)],
                                  "the playlist")[0]
            # Clear whatever a first start holds, then add the files through the open dialog, so that the
            # list shows their names rather than their paths.
            player.click(playlist, *centre(Playlist.REMOVE))
            player.click(playlist, *centre(Playlist.REMOVE_ALL))
            for name, frequency in TONES:
                path = make_tone(os.path.join(music, name), 10, frequency)
                known = player.windows()
                player.click(playlist, *centre(Playlist.ADD))
                player.click(playlist, *centre(Playlist.ADD_FILE))
                dialog = player.wait_for_new_window(known, what="the open dialog")
                player.type_text(path)
                player.keys("Return")
                player.wait_for_window_gone(dialog, "the open dialog to close")
            player.double_click_row(playlist, player.wait_for_rows(playlist, len(TONES)), 1)
            time.sleep(2.5)
            x, y, width, _ = player.main.geometry()
            _, py, _, ph = playlist.geometry()
            player.grab().crop(x, y, width, py + ph - y).save(os.path.join(out, "screenshot-%s.png" % skin))
        finally:
            player.stop()
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for skin, skin_id in SKINS.items():
        picture(skin, skin_id, out)

#!/usr/bin/python3
"""Runs the autoplay harness from the game's folder and checks what it reports.

Usage: autoplay_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import os
import sys
import tempfile

from harness import check, modes, report, run, summary


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        code, out, _ = run(game, "--frames", "300", "--trace")
        check(code == 0, "a plain run exits 0")
        check(modes(out)[:2] == [98, 1], "start-up reaches the title: %s" % modes(out))
        check(summary(out).get("frames") == "300" and summary(out).get("mode") == "1", "summary " + out)

        # Space at frame 200 opens the menu; the fade of the start-up shows in a screenshot taken during it.
        shot_fade, shot_title = os.path.join(tmp, "fade.png"), os.path.join(tmp, "title.png")
        args = ["--frames", "260", "--trace", "--keys", os.path.join(scripts, "space_to_menu.keys"),
                "--shot", "55:" + shot_fade, "--shot", "120:" + shot_title]
        code, first, _ = run(game, *args)
        check(code == 0, "menu run exits 0")
        check(34 in modes(first), "Space on the title reaches mode 34: %s" % modes(first))
        check(os.path.getsize(shot_fade) > 0 and os.path.getsize(shot_title) > 0, "screenshots written")
        fade_bytes, title_bytes = open(shot_fade, "rb").read(), open(shot_title, "rb").read()
        check(fade_bytes != title_bytes, "the fade frame differs from the title frame")

        code, second, _ = run(game, *args)
        check(first == second, "same arguments, same output")
        check(open(shot_fade, "rb").read() == fade_bytes and open(shot_title, "rb").read() == title_bytes,
              "same arguments, byte-identical screenshots")

        code, out, _ = run(game, "--frames", "400", "--keys", os.path.join(scripts, "escape_on_title.keys"))
        check(code == 0, "Escape on the title exits 0")
        check(int(summary(out)["frames"]) < 400, "Escape on the title ends the run early: " + out)

        code, out, _ = run(game, "--frames", "400", "--trace", "--keys", os.path.join(scripts, "escape_in_menu.keys"))
        check(modes(out) == [98, 1, 34, 99, 1], "Escape in the menu restarts to the title: %s" % modes(out))

        # An unknown verb, and a press in the last frame a number can hold (it would let go past it).
        for keys in ("bad_line.keys", "last_frame.keys"):
            code, out, err = run(game, "--frames", "50", "--keys", os.path.join(scripts, keys))
            check(code != 0 and "line 2" in err, "a bad script line stops the run naming the line: " + err)

        code, out, _ = run(game, "--frames", "2000", "--timedemo")
        check(code == 0 and "fps=" in out.splitlines()[-1], "timedemo reports fps: " + out)

    sys.exit(report("autoplay"))


if __name__ == "__main__":
    main()

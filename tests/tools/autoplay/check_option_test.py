#!/usr/bin/python3
"""autoplay --check: a whole level-0 game holds every invariant and is not taken for a hang while its
closing picture waits for a key, nor are the title and its menu. (A hang in a mode that runs on its own is
caught in hang_watch_test.cpp; the broken invariants in save_continue_test.py, from saves that break them.)

Usage: check_option_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import os
import sys

from harness import check, report, run

HANG_FRAMES = 20000


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])

    # The closing picture is entered at frame 67063 and then waits for a key past the hang limit.
    code, out, err = run(game, "--seed", "7", "--frames", str(67063 + HANG_FRAMES + 1000), "--timedemo",
                         "--check", "--keys", os.path.join(scripts, "level0_no_people.keys"), timeout=900)
    check(code == 0 and "autoplay: frame" not in err and " mode=37 " in out.splitlines()[-1],
          "a whole level-0 game keeps every invariant to the closing picture and waits there: exit %d %s"
          % (code, err[-300:]))

    # Space on the title opens the title menu (entered at frame 201), which then waits for a key.
    menu = os.path.join(scripts, "space_to_menu.keys")
    cases = [
        ("the title menu left open", [menu], 201 + HANG_FRAMES + 100, " mode=34 "),
        ("the title left alone", [], HANG_FRAMES + 5000, " mode=1 "),
    ]
    for name, keys, frames, mode in cases:
        args = ["--frames", str(frames), "--timedemo", "--check"] + (["--keys"] + keys if keys else [])
        code, out, err = run(game, *args)
        check(code == 0 and "autoplay: frame" not in err and mode in out.splitlines()[-1],
              "%s: waits without a report in%s: exit %d %s" % (name, mode, code, err[-300:]))

    sys.exit(report("check option"))


if __name__ == "__main__":
    main()

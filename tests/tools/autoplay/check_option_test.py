#!/usr/bin/python3
"""autoplay --check: a whole level-0 game holds every invariant; a game that enters no mode for 20000
frames away from the title is reported as a hang at exactly that frame, the title itself never is. (The
broken invariants are caught in save_continue_test.py, from saves that break them.)

Usage: check_option_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import os
import sys

from harness import check, report, run

HANG_FRAMES = 20000


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])

    code, out, err = run(game, "--seed", "7", "--frames", "76000", "--timedemo", "--check",
                         "--keys", os.path.join(scripts, "level0_no_people.keys"), timeout=900)
    check(code == 0 and "autoplay: frame" not in err and " mode=37 " in out.splitlines()[-1],
          "a whole level-0 game keeps every invariant to the closing picture: exit %d %s" % (code, err[-300:]))

    # Space on the title opens the title menu (entered at frame 201), which then waits for a key.
    menu = os.path.join(scripts, "space_to_menu.keys")
    cases = [
        ("the title menu left open", [menu], 201 + HANG_FRAMES + 100, 3,
         "autoplay: frame %d mode 34: hang: no mode entered since frame 201" % (201 + HANG_FRAMES)),
        ("the title menu one frame short of the limit", [menu], 201 + HANG_FRAMES, 0, None),
        ("the title left alone", [], HANG_FRAMES + 5000, 0, None),
    ]
    for name, keys, frames, expected_code, expected_line in cases:
        args = ["--frames", str(frames), "--timedemo", "--check"] + (["--keys"] + keys if keys else [])
        code, out, err = run(game, *args)
        lines = [line for line in err.splitlines() if line.startswith("autoplay: frame")]
        check(code == expected_code and lines == ([expected_line] if expected_line else []),
              "%s: exit %d and %s, not exit %d and %s" % (name, expected_code, expected_line, code, lines))
        if expected_line:
            check(out.splitlines()[-1].startswith("frames=%d mode=34 " % (201 + HANG_FRAMES)),
                  "%s: the run stops at the hang: %s" % (name, out.splitlines()[-1]))

    sys.exit(report("check option"))


if __name__ == "__main__":
    main()

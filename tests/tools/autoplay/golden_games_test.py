#!/usr/bin/python3
"""Golden games: three whole games with nobody at the keyboard, one per level, each with its own seed, played
to the closing picture; the state as the closing picture is entered must equal the one checked in under
golden/, field by field. A change that is meant to alter play regenerates them with --regenerate and says
in its commit which fields moved and why.

Usage: golden_games_test.py GAME_FOLDER SCRIPT_FOLDER [--regenerate]
"""
import json
import os
import sys
import tempfile

from harness import check, report, run

# (level, seed, logic frames that reach the closing picture with room to spare)
GAMES = [(0, 7, 90000), (1, 11, 90000), (2, 6, 220000)]
CLOSING_PICTURE = 37


def no_people_script(level):
    """Title, the level's row of the title menu, then the player-count menu's last row: the computer plays
    all four."""
    lines = ["200 press SPACE"]
    lines += ["%d press DOWN" % (260 + 20 * row) for row in range(level + 1)]
    lines += ["340 press SPACE", "420 press UP", "440 press SPACE"]
    return "\n".join(lines) + "\n"


def differences(want, got, path=""):
    """Every path at which two JSON values differ, with both values."""
    if isinstance(want, dict) and isinstance(got, dict):
        found = []
        for key in sorted(set(want) | set(got)):
            found += differences(want.get(key), got.get(key), "%s.%s" % (path, key))
        return found
    if isinstance(want, list) and isinstance(got, list) and len(want) == len(got):
        found = []
        for index, (a, b) in enumerate(zip(want, got)):
            found += differences(a, b, "%s[%d]" % (path, index))
        return found
    return [] if want == got else ["%s: golden %s, played %s" % (path or "(whole)", json.dumps(want), json.dumps(got))]


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    regenerate = "--regenerate" in sys.argv[3:]
    golden_folder = os.path.join(scripts, "golden")
    with tempfile.TemporaryDirectory() as tmp:
        for level, seed, frames in GAMES:
            keys = os.path.join(tmp, "level%d.keys" % level)
            with open(keys, "w") as script:
                script.write(no_people_script(level))
            state = os.path.join(tmp, "level%d.json" % level)
            code, out, err = run(game, "--seed", str(seed), "--frames", str(frames), "--timedemo", "--keys", keys,
                                 "--entry-state", "%d:%s" % (CLOSING_PICTURE, state), timeout=1200)
            check(code == 0 and os.path.exists(state),
                  "level %d, seed %d: the game reaches the closing picture within %d frames (exit %d) %s"
                  % (level, seed, frames, code, err))
            if not os.path.exists(state):
                continue
            played = json.load(open(state))
            golden = os.path.join(golden_folder, "level%d.json" % level)
            if regenerate:
                os.makedirs(golden_folder, exist_ok=True)
                with open(golden, "w") as out_file:
                    json.dump(played, out_file, indent=1, sort_keys=True)
                    out_file.write("\n")
                print("wrote %s" % golden)
                continue
            found = differences(json.load(open(golden)), played)
            for line in found[:40]:
                print("  level %d: %s" % (level, line))
            check(not found, "level %d, seed %d: the final state is the golden one (%d fields differ)"
                  % (level, seed, len(found)))
    sys.exit(report("golden games"))


if __name__ == "__main__":
    main()

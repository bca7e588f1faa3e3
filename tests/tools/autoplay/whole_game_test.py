#!/usr/bin/python3
"""A whole level-0 game with no people, from the title to the closing picture, played twice: the same seed
and script give the same trace and the same final state, and the game ends as a game ends.

Usage: whole_game_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import sys
import tempfile

from harness import check, modes, report, run


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    frames = 76000
    with tempfile.TemporaryDirectory() as tmp:
        outputs, states = [], []
        for attempt in range(2):
            state = os.path.join(tmp, "end%d.json" % attempt)
            code, out, _ = run(game, "--seed", "7", "--frames", str(frames), "--trace", "--timedemo",
                               "--keys", os.path.join(scripts, "level0_no_people.keys"),
                               "--state", "%d:%s" % (frames - 1, state), timeout=600)
            check(code == 0, "the whole game exits 0")
            outputs.append(out.rsplit(" fps=", 1)[0])  # the speed is the machine's, not the game's
            states.append(open(state).read())
        check(outputs[0] == outputs[1] and states[0] == states[1], "two runs, the same trace and final state")

        seen = modes(outputs[0])
        check(seen.count(20) == 7, "seven round summaries (one before each of six rounds, one after): %d" % seen.count(20))
        tail = [mode for mode in seen if mode in (53, 54, 35, 36, 37)]
        check(tail == [53, 54, 35, 36, 37], "final round, game over, ending, staff roll, closing picture: %s" % tail)
        end = json.loads(states[0])
        check(end["mode"] == 37 and end["rounds_played"] == end["round_limit"] + 1,
              "the game ends after its last round: mode %d, %d of %d" % (end["mode"], end["rounds_played"],
                                                                       end["round_limit"]))
        check(all(player["money"] >= 0 for player in end["players"]), "nobody ends with money below 0")

    sys.exit(report("whole game"))


if __name__ == "__main__":
    main()

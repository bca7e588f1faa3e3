#!/usr/bin/python3
"""A whole level-0 game with no people, from the title to the closing picture and, after a confirm there,
back to the title, played twice: the same seed and script give the same trace and the same final state,
and the game ends as a game ends.

Usage: whole_game_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import sys
import tempfile

from harness import check, modes, report, run, summary


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    frames, confirm = 76000, 75000  # the closing picture shows from about frame 73,700
    with tempfile.TemporaryDirectory() as tmp:
        # Nobody plays, but the keyboard's confirm still reaches the closing picture.
        keys = os.path.join(tmp, "to_title.keys")
        with open(keys, "w") as script:
            script.write(open(os.path.join(scripts, "level0_no_people.keys")).read())
            script.write("%d press SPACE\n" % confirm)
        outputs, states = [], []
        for attempt in range(2):
            state = os.path.join(tmp, "end%d.json" % attempt)
            code, out, _ = run(game, "--seed", "7", "--frames", str(frames), "--trace", "--timedemo",
                               "--keys", keys, "--state", "%d:%s" % (confirm - 1, state), timeout=600)
            check(code == 0, "the whole game exits 0")
            outputs.append(out.rsplit(" fps=", 1)[0])  # the speed is the machine's, not the game's
            states.append(open(state).read())
        check(outputs[0] == outputs[1] and states[0] == states[1], "two runs, the same trace and final state")

        seen = modes(outputs[0])
        check(seen.count(20) == 7, "seven round summaries (one before each of six rounds, one after): %d" % seen.count(20))
        tail = [mode for mode in seen if mode in (53, 54, 35, 36, 37)]
        check(tail == [53, 54, 35, 36, 37], "final round, game over, ending, staff roll, closing picture: %s" % tail)
        check(seen[-2:] == [37, 1], "a confirm at the closing picture brings the title: %s" % seen[-3:])
        end = json.loads(states[0])
        check(end["mode"] == 37 and end["rounds_played"] == end["round_limit"] + 1,
              "the game ends after its last round: mode %d, %d of %d" % (end["mode"], end["rounds_played"],
                                                                       end["round_limit"]))
        check(all(player["money"] >= 0 for player in end["players"]), "nobody ends with money below 0")
        winner = end["players"][end["rank_to_player"][0]]["character"]
        last = summary(outputs[0])
        check(last["mode"] == "1" and last["winner"] == str(winner) and last["rounds"] == str(end["round_limit"] + 1),
              "the title again, and the summary names the rounds played and the winner's character %d: %s"
              % (winner, last))

    sys.exit(report("whole game"))


if __name__ == "__main__":
    main()

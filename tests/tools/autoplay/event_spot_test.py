#!/usr/bin/python3
"""A person's turn that steps on the event spot: one person at level 0, seed 7. The person walks out of the
street onto the board, waits until the spot shows beside the central building and walks onto it; the board
event (mode 22) takes the fee of 12, shows its outcome (this seed: one goods 12), and the turn goes on on
the board where it stood, its time standing still meanwhile.

Usage: event_spot_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import sys
import tempfile

from harness import check, modes, report, run

# Frames of event_spot.keys: the walker reaches the spot at 4867; confirms at 4889 (the first page is still
# being typed: it is finished), 4949 (the fee, the outcome page) and 5009 (the outcome, back to the board);
# the walker goes left from 5109.
FRAMES = {"before": 4866, "typed": 4948, "fee": 4950, "waiting": 5008, "back": 5010, "walked": 5179}


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        args = ["--seed", "7", "--frames", "7000", "--trace", "--timedemo",
                "--keys", os.path.join(scripts, "event_spot.keys")]
        for name, frame in FRAMES.items():
            args += ["--state", "%d:%s" % (frame, os.path.join(tmp, name + ".json"))]
        code, out, _ = run(game, *args)
        check(code == 0, "autoplay exits 0")
        state = {name: json.load(open(os.path.join(tmp, name + ".json"))) for name in FRAMES}

        seen = modes(out)
        person = seen.index(18) if 18 in seen else len(seen)
        check(seen[person:person + 4] == [18, 5, 6, 22], "the person's turn: street, board, board event: %s" % seen)
        check(seen.count(22) == 1, "one board event: %s" % seen)
        after = seen[seen.index(22) + 1:] if 22 in seen else []
        check(after[:1] == [96], "the board is not entered anew; the turn ends with its pause: %s" % after)

        def player(name):
            return state[name]["players"][0]

        check(state["before"]["mode"] == 6 and player("before")["money"] == 1000 and
              player("before")["stock"] == [4, 4, 0, 0], "on the board before the spot: %s" % player("before"))
        check(state["typed"]["mode"] == 22 and player("typed")["money"] == 1000,
              "a confirm while the first page is typed only finishes it")
        check(state["fee"]["mode"] == 22 and player("fee")["money"] == 988, "the next confirm takes the fee of 12")
        check(state["waiting"]["mode"] == 22 and player("waiting")["stock"] == [4, 4, 0, 0],
              "the outcome is given only when it has been read")
        check(state["back"]["mode"] == 6, "back on the board after the outcome: mode %d" % state["back"]["mode"])
        check(player("back")["money"] == 988 and player("back")["stock"] == [4, 5, 0, 0],
              "the outcome page of this seed gives one goods 12: %s" % player("back"))
        check(state["back"]["avatars"][0] == state["typed"]["avatars"][0],
              "the walker stands still through the board event")
        check(state["typed"]["income_bonus"] == state["waiting"]["income_bonus"] > state["walked"]["income_bonus"],
              "the turn's time stands still during the board event and runs on after it: %d %d %d" %
              (state["typed"]["income_bonus"], state["waiting"]["income_bonus"], state["walked"]["income_bonus"]))
        check(state["walked"]["avatars"][0][0] < state["back"]["avatars"][0][0],
              "the walker walks on after the board event: %s -> %s" % (state["back"]["avatars"][0],
                                                                     state["walked"]["avatars"][0]))

    sys.exit(report("event spot"))


if __name__ == "__main__":
    main()

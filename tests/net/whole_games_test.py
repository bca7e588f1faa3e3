#!/usr/bin/python3
"""Whole network games of two, three and four machines on the loopback address, each machine an autoplay
process with a person of its own: the people join the colour roulette one machine after another, then
press their keys at random until the game has gone through its last round to the closing picture. Every
machine must end with exit status 0, the same trace and the same state, both as the closing picture
shows and after the last frame, with exactly the people of the machines human.

Usage: whole_games_test.py GAME_FOLDER
"""
import json
import os
import sys
import tempfile

from net_play import CLOSING_PICTURE, GAME_OVER, NetworkGame, check, humans, join_frame, modes, report

# Machines, frames: random play makes a game's length vary (two machines took 99,000 frames, four
# 84,000, three between 74,000 and 147,000), so the frames leave a wide margin.
GAMES = [(2, 180000), (3, 200000), (4, 200000)]


def play(game, machines, frames):
    joined_at = join_frame(machines) + 60  # the last person has taken a character
    with tempfile.TemporaryDirectory() as tmp, \
            NetworkGame(game, tmp, machines, frames, options=["--state", "%d:joined.json" % joined_at]) as net:
        codes = net.wait(timeout=600)
        name = "%d machines" % machines
        check(codes == [0] * machines, "%s: every machine exits 0: %s" % (name, codes))
        traces = [modes(machine.stdout()) for machine in net.machines]
        check(all(trace == traces[0] for trace in traces), "%s: every machine enters the same modes" % name)
        for what in ["joined.json", "closing.json", "final.json"]:
            states = [machine.state(what) for machine in net.machines]
            check(None not in states and len(set(states)) == 1,
                  "%s: every machine writes the same %s" % (name, what))
        joined = net.machines[0].state("joined.json")
        check(joined is not None and humans(joined) == [slot < machines for slot in range(4)],
              "%s: one person a machine has joined, in the machine's slot: %s"
              % (name, joined and humans(joined)))
        closing = net.machines[0].state("closing.json")
        if closing is None:
            check(False, "%s: the closing picture shows by frame %d: %s" % (name, frames, traces[0][-8:]))
            return
        end = json.loads(closing)
        check(end["rounds_played"] == end["round_limit"] + 1,
              "%s: the game ends after its last round: %d of %d" % (name, end["rounds_played"], end["round_limit"]))
        check(humans(closing) == [slot < machines for slot in range(4)],
              "%s: the people are still the machines' at the end: %s" % (name, humans(closing)))
        check(GAME_OVER in traces[0], "%s: the game over shows" % name)
        print("%s: the closing picture at frame %d" % (name, end["frame"]))


def main():
    game = os.path.abspath(sys.argv[1])
    for machines, frames in GAMES:
        play(game, machines, frames)
    sys.exit(report("whole network games"))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A joiner that vanishes in the middle of a network game: three machines play, each with a person, and
once the game is some rounds in, the first joiner's process is killed outright. The host notices its
silence, the computer takes over its player on both machines left, and they play on: both exit 0, with
the same trace and the same final state, in which the vanished machine's player is no longer human.

Usage: dropout_test.py GAME_FOLDER
"""
import os
import signal
import sys
import tempfile

from net_play import ROUND_SUMMARY, NetworkGame, check, humans, join_frame, modes, report

MACHINES, VANISHING = 3, 1
FRAMES = 45000
KILL_AT_SUMMARY = 3  # the third round summary


def main():
    game = os.path.abspath(sys.argv[1])
    joined_at = join_frame(MACHINES) + 60
    with tempfile.TemporaryDirectory() as tmp, \
            NetworkGame(game, tmp, MACHINES, FRAMES, options=["--state", "%d:joined.json" % joined_at]) as net:
        reached = net.wait_for_summaries(0, KILL_AT_SUMMARY, timeout=300)
        check(reached, "the game reaches its round summary number %d" % KILL_AT_SUMMARY)
        vanishing = net.machines[VANISHING]
        joined = vanishing.state("joined.json")
        check(joined is not None and humans(joined) == [True, True, True, False],
              "before the kill, each machine's person has joined: %s" % (joined and humans(joined)))
        vanishing.process.send_signal(signal.SIGKILL)
        killed_at = modes(net.machines[0].stdout())
        codes = net.wait(timeout=600)
        staying = [machine for number, machine in enumerate(net.machines) if number != VANISHING]
        check(codes[0] == 0 and codes[2] == 0, "the host and the other joiner exit 0: %s" % codes)
        traces = [modes(machine.stdout()) for machine in staying]
        check(traces[0] == traces[1] and len(traces[0]) > len(killed_at),
              "both play on after the kill, through the same modes")
        finals = [machine.state("final.json") for machine in staying]
        check(None not in finals and finals[0] == finals[1], "both end in the same state")
        if finals[0] is not None:
            check(humans(finals[0]) == [True, False, True, False],
                  "the computer plays the vanished machine's player: %s" % humans(finals[0]))
        for machine in staying:
            print(machine.stdout().splitlines()[-1])
    sys.exit(report("a joiner vanishes"))


if __name__ == "__main__":
    main()

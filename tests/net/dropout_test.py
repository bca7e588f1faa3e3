#!/usr/bin/python3
"""A joiner that vanishes in the middle of a network game: three machines play, each with a person, and
once the game is some rounds in, the first joiner's process is killed outright. The host notices its
silence after some seconds, in which the others wait; then the computer takes over its player on both
machines left, and they play on: both exit 0, with the same trace and the same final state, in which the
vanished machine's player is no longer human.

Usage: dropout_test.py GAME_FOLDER
"""
import json
import os
import signal
import sys
import tempfile

from net_play import NetworkGame, check, humans, join_frame, modes, report, summary

MACHINES, VANISHING = 3, 1
KILL_FRAME, FRAMES = 24000, 45000  # the second round is under way at the kill
ROUND_SUMMARY = 20
# The host gives a silent joiner up after 3 s at the earliest, counted from its last datagram; the frames
# wait for it a little less. A wait in play lasts a fraction of a second.
SILENCE_MS = 2000


def main():
    game = os.path.abspath(sys.argv[1])
    joined_at = join_frame(MACHINES) + 60
    states = ["--state", "%d:joined.json" % joined_at, "--state", "%d:kill.json" % KILL_FRAME]
    with tempfile.TemporaryDirectory() as tmp, NetworkGame(game, tmp, MACHINES, FRAMES, options=states) as net:
        vanishing = net.machines[VANISHING]
        check(net.wait_for_state(0, "kill.json", timeout=300), "the host reaches frame %d" % KILL_FRAME)
        vanishing.process.send_signal(signal.SIGKILL)
        codes = net.wait(timeout=600)
        staying = [machine for number, machine in enumerate(net.machines) if number != VANISHING]
        check(codes[0] == 0 and codes[2] == 0, "the host and the other joiner exit 0: %s" % codes)

        joined = vanishing.state("joined.json")
        check(joined is not None and humans(joined) == [True, True, True, False],
              "before the kill, each machine's person has joined: %s" % (joined and humans(joined)))
        at_kill = net.machines[0].state("kill.json")
        check(at_kill is not None and json.loads(at_kill)["rounds_played"] >= 1 and humans(at_kill)[VANISHING],
              "at the kill the game is rounds in, the vanishing machine's person still playing")
        traces = [modes(machine.stdout()) for machine in staying]
        check(traces[0] == traces[1] and traces[0].count(ROUND_SUMMARY) > 2,
              "both play on through the same modes, rounds on")
        for machine in staying:
            last = summary(machine.stdout())
            check(float(last.get("longest_wait_ms", 0)) >= SILENCE_MS,
                  "it waited for the silent machine before the computer took over: %s" % last)
        finals = [machine.state("final.json") for machine in staying]
        check(None not in finals and finals[0] == finals[1], "both end in the same state")
        if finals[0] is not None:
            check(humans(finals[0]) == [True, False, True, False],
                  "the computer plays the vanished machine's player: %s" % humans(finals[0]))
    sys.exit(report("a joiner vanishes"))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A network game over a slow, uneven line: the joiner reaches the host through udp_relay.py, which holds
every datagram 20 to 60 ms each way, so that datagrams overtake each other. Both machines still play the
same game (same trace, same state after the people have joined and near the end) and exit 0, and the
relay did reorder datagrams on the way.

Usage: slow_line_test.py GAME_FOLDER
"""
import os
import random
import sys
import tempfile

from net_play import NetworkGame, check, free_port, humans, join_frame, modes, report
from udp_relay import UdpRelay

MACHINES = 2
FRAMES = 3000
DELAY_MS, JITTER_MS = 20, 40


def main():
    game = os.path.abspath(sys.argv[1])
    relays = []

    def through_relay(host_port):
        rng = random.Random(os.getpid())
        while True:
            try:
                relay = UdpRelay(free_port(rng), host_port, DELAY_MS, JITTER_MS, seconds=600, seed=host_port)
                break
            except OSError:  # the port was taken meanwhile
                continue
        relays.append(relay.start())
        return relay.listener.getsockname()[1]

    joined_at = join_frame(MACHINES) + 60
    try:
        with tempfile.TemporaryDirectory() as tmp, \
                NetworkGame(game, tmp, MACHINES, FRAMES, join_port=through_relay,
                            options=["--state", "%d:joined.json" % joined_at]) as net:
            codes = net.wait(timeout=600)
            check(codes == [0] * MACHINES, "both machines exit 0: %s" % codes)
            traces = [modes(machine.stdout()) for machine in net.machines]
            check(traces[0] == traces[1], "both enter the same modes: %s | %s" % (traces[0][-3:], traces[1][-3:]))
            for what in ["joined.json", "final.json"]:
                states = [machine.state(what) for machine in net.machines]
                check(None not in states and states[0] == states[1], "both write the same %s" % what)
            joined = net.machines[0].state("joined.json")
            check(joined is not None and humans(joined) == [True, True, False, False],
                  "each machine's person has joined: %s" % (joined and humans(joined)))
            for machine in net.machines:
                print(machine.stdout().splitlines()[-1])
    finally:
        for relay in relays:
            relay.stop()
    stats = relays[0].stats() if relays else {}
    print("relay:", stats)
    check(stats.get("reordered", 0) > 0, "the relay delivered datagrams out of their order: %s" % stats)
    check(stats.get("dropped", 0) == 0, "the relay held every datagram: %s" % stats)
    sys.exit(report("a slow line"))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A forced desync: of three machines, the second joiner adds 1 to the first player's money after one
frame, as a bug would. The next state hash shows it: every machine stops with exit status 4 soon after,
and the host's report names the frame, the machine that differed and the differing field.

Usage: desync_test.py GAME_FOLDER
"""
import os
import re
import sys
import tempfile

from net_play import EXIT_DESYNC, NetworkGame, check, join_frame, report

MACHINES, SPOILING = 3, 2
FRAMES = 6000
SPOILED_AT = join_frame(MACHINES) + 600  # in the game, the people have joined
HASH_FRAMES = 60  # a joiner's state hash every second


def reports(folder):
    """The desync reports a machine wrote, wherever in its folder."""
    return [os.path.join(where, name) for where, _, names in os.walk(folder) for name in names
            if name.startswith("desync-frame")]


def main():
    game = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp, \
            NetworkGame(game, tmp, MACHINES, FRAMES, extra={SPOILING: ["--spoil-state-at", str(SPOILED_AT)]}) as net:
        codes = net.wait(timeout=300)
        check(codes == [EXIT_DESYNC] * MACHINES, "every machine stops on the desync: %s" % codes)
        for number, machine in enumerate(net.machines):
            last = machine.stdout().splitlines()[-1:]
            frames = int(last[0].split()[0].split("=")[1]) if last and last[0].startswith("frames=") else -1
            check(SPOILED_AT < frames <= SPOILED_AT + 3 * HASH_FRAMES,
                  "machine %d stops within three hashes of the spoiled frame %d: %s" % (number, SPOILED_AT, last))
        found = reports(net.machines[0].folder)
        check(len(found) == 1, "the host writes one report: %s" % found)
        if found:
            text = open(found[0]).read()
            frame = int(re.search(r"^frame: (\d+)$", text, re.M).group(1))
            check(SPOILED_AT < frame <= SPOILED_AT + HASH_FRAMES and frame % HASH_FRAMES == 0,
                  "the report names the first hashed frame after the spoiled one: %d" % frame)
            check("machine that differed: %d\n" % SPOILING in text, "the report names the spoiling machine")
            differing = text.split("differing fields", 1)[-1].split("\n\n", 1)[0]
            money = re.search(r"^  players\[0\]\.money: (\d+) \| (\d+)$", differing, re.M)
            check(money is not None and int(money.group(2)) == int(money.group(1)) + 1,
                  "the report names players[0].money, 1 more on the spoiling machine:%s" % differing)
            check("players[1]" not in differing and "players[2]" not in differing,
                  "and no other player's fields:%s" % differing)
    sys.exit(report("a forced desync"))


if __name__ == "__main__":
    main()

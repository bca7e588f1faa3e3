#!/usr/bin/python3
"""A lot auction in a game with nobody at the keyboard (the longest game, where the town offers vacant
lots at the start of a round): the queued lot is marked (mode 16, or 23 at the round start), auctioned (mode 17), and either goes
to the best buyer, who pays its new value, or stays as it was and the unsold pause (mode 96) follows.

Usage: lot_auction_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import sys
import tempfile

from harness import check, report, run


def entries(output):
    return [(int(line.split()[1]), int(line.split()[3])) for line in output.splitlines() if line.startswith("frame ")]


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    base = ["--seed", "7", "--timedemo", "--frames", "120000", "--keys", os.path.join(scripts, "no_people_game.keys")]
    code, traced, _ = run(game, *base, "--trace")
    check(code == 0, "the traced run exits 0")
    entered = entries(traced)
    auctions = [index for index, (_, mode) in enumerate(entered) if mode == 17]
    check(len(auctions) > 0, "a lot auction is held")
    if not auctions:
        return report("lot_auction_test")
    index = auctions[0]
    marked, (auctioned, _), (after, next_mode) = entered[index - 1], entered[index], entered[index + 1]
    check(marked[1] in (16, 23) and next_mode in (16, 96), "16 (or 23), 17, then 16 or 96: %s" % entered[index - 1:index + 2])
    with tempfile.TemporaryDirectory() as tmp:
        before_path, after_path = os.path.join(tmp, "before.json"), os.path.join(tmp, "after.json")
        code, _, _ = run(game, *base, "--state", "%d:%s" % (marked[0], before_path),
                         "--state", "%d:%s" % (after, after_path))
        check(code == 0, "the run with state dumps exits 0")
        before, after_state = json.load(open(before_path)), json.load(open(after_path))
    sale = before["lot_sales"][0]
    lot_before, lot_after = before["lots"][sale["lot"]], after_state["lots"][sale["lot"]]
    money_before = [player["money"] for player in before["players"]]
    money_after = [player["money"] for player in after_state["players"]]
    check(after_state["lot_sales"][:1] != [sale], "the lot left the queue")
    check(lot_after["building"] == lot_before["building"], "the building stays on the lot")
    if next_mode == 16:
        buyer = lot_after["owner"]
        check(0 <= buyer <= 3 and buyer != sale["seller"], "sold to a player other than the seller: %d" % buyer)
        paid = [money_before[p] - money_after[p] for p in range(4)]
        expected = [lot_after["value"] if p == buyer else (-lot_after["value"] if p == sale["seller"] else 0)
                    for p in range(4)]
        check(paid == expected, "the buyer pays the new value to the seller: %s, expected %s" % (paid, expected))
    else:
        check(lot_after == lot_before and money_after == money_before, "an unsold lot and all money stay as they were")
    return report("lot_auction_test")


if __name__ == "__main__":
    sys.exit(main())

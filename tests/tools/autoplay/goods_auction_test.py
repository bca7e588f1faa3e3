#!/usr/bin/python3
"""A level-0 game with nobody at the keyboard through three whole rounds: every goods auction opens and
bids (modes 12 and 15), the fourth round's summary is reached, and across each auction the goods of its
kind are conserved while money moves only with goods. Then one person, by keys, buys bread in the first
round's auction of goods 11 (down to buy, up held to bid) and sells in the first later auction of goods
they hold (up to sell, down held to ask less).

Usage: goods_auction_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import sys
import tempfile

from harness import check, modes, report, run, summary

KIND_OF_PHASE = {1: 13, 2: 14, 3: 11, 4: 12}
FRAMES = 60000


def entries(output):
    return [(int(line.split()[1]), int(line.split()[3])) for line in output.splitlines() if line.startswith("frame ")]


def auctions(entered):
    """(opening frame, frame the next harvest is entered) of every goods auction."""
    spans = []
    for index, (frame, mode) in enumerate(entered):
        if mode != 12:
            continue
        following = [later for later, next_mode in entered[index + 1:] if next_mode == 11]
        if following:
            spans.append((frame, following[0]))
    return spans


def holdings(state, kind):
    index = kind - 11
    return ([player["money"] for player in state["players"]], [player["stock"][index] for player in state["players"]],
            state["market"]["supply"][index])


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    base = ["--seed", "7", "--timedemo", "--frames", str(FRAMES), "--keys",
            os.path.join(scripts, "level0_no_people.keys")]
    code, traced, _ = run(game, *base, "--trace")
    check(code == 0, "the traced run exits 0")
    seen = modes(traced)
    summaries = [frame for frame, mode in entries(traced) if mode == 20]
    check(len(summaries) >= 4, "the fourth round's summary is reached: %s" % summaries)
    check(seen.count(15) >= 6, "bidding in two auctions a round at least: %d" % seen.count(15))
    spans = [span for span in auctions(entries(traced)) if span[1] <= summaries[3]] if len(summaries) >= 4 else []
    check(len(spans) == 9, "three goods auctions in each of three rounds: %s" % spans)

    with tempfile.TemporaryDirectory() as tmp:
        dumps = []
        for start, end in spans:
            dumps += ["--state", "%d:%s/%d.json" % (start, tmp, start), "--state", "%d:%s/%d.json" % (end, tmp, end)]
        code, _, _ = run(game, *base, *dumps)
        check(code == 0, "the run with state dumps exits 0")
        traded = 0
        for start, end in spans:
            before, after = json.load(open("%s/%d.json" % (tmp, start))), json.load(open("%s/%d.json" % (tmp, end)))
            kind = KIND_OF_PHASE[before["turn_position"]]
            money_before, stock_before, market_before = holdings(before, kind)
            money_after, stock_after, market_after = holdings(after, kind)
            check(sum(stock_before) + market_before == sum(stock_after) + market_after,
                  "goods %d conserved in the auction at %d" % (kind, start))
            check(min(money_after + stock_after + [market_after]) >= 0, "nothing negative after %d" % start)
            for player in range(4):
                money_change = money_after[player] - money_before[player]
                stock_change = stock_after[player] - stock_before[player]
                check((money_change > 0) == (stock_change < 0) and (money_change < 0) == (stock_change > 0),
                      "player %d pays for what it gets at %d: money %+d, stock %+d"
                      % (player, start, money_change, stock_change))
                traded += abs(stock_change)
        check(traded > 0, "some goods changed hands")

        # The person's script plays its first turns; the auction keys are placed from where the auctions open.
        turns = open(os.path.join(scripts, "person_turn.keys")).read()
        keys = os.path.join(tmp, "person.keys")

        def person_run(extra_keys, *args):
            with open(keys, "w") as script:
                script.write(turns + "".join("%d %s\n" % line for line in extra_keys))
            code, output, _ = run(game, "--seed", "7", "--timedemo", "--frames", "32000", "--keys", keys, "--trace",
                                  *args)
            check(code == 0, "the person's run exits 0")
            return entries(output)

        def auction_frames(entered, which):
            """Opening, bidding and next-harvest frames of the `which`-th goods auction."""
            opening = [frame for frame, mode in entered if mode == 12][which]
            bidding = next(frame for frame, mode in entered if mode == 15 and frame > opening)
            after = next(frame for frame, mode in entered if mode == 11 and frame > bidding)
            return opening, bidding, after

        # Goods 11, the second auction: down to buy, then up held to bid up to the market's top price.
        opening, bidding, _ = auction_frames(person_run([]), 1)
        buying = [(opening + 74, "press DOWN"), (bidding + 23, "down UP"), (bidding + 623, "up UP")]
        # Selling: the first later auction of goods the person holds (what the events of the seed leave in
        # stock decides which); up to sell, then down held to ask less.
        entered = person_run(buying)
        bread_open, _, bread_done = auction_frames(entered, 1)
        openings = [frame for frame, mode in entered if mode == 12]
        opening_dumps = {which: "%s/opening%d.json" % (tmp, which) for which in range(2, len(openings))}
        person_run(buying, *[arg for which, path in opening_dumps.items()
                             for arg in ("--state", "%d:%s" % (openings[which], path))])

        def held_kind(path):
            state = json.load(open(path))
            kind = KIND_OF_PHASE[state["turn_position"]]
            return kind if state["players"][0]["stock"][kind - 11] > 0 else None

        sale = next(((which, held_kind(path)) for which, path in opening_dumps.items() if held_kind(path)), None)
        check(sale is not None, "the person holds goods at a later auction")
        if sale is None:
            return report("goods_auction_test")
        which, kind = sale
        opening, bidding, _ = auction_frames(entered, which)
        selling = [(opening + 48, "press UP"), (bidding + 17, "down DOWN"), (bidding + 700, "up DOWN")]
        entered = person_run(buying + selling)
        sale_open, _, sale_done = auction_frames(entered, which)
        points = {name: "%s/%s.json" % (tmp, name) for name in ("bread_open", "bread_done", "sale_open", "end")}
        person_run(buying + selling, "--state", "%d:%s" % (bread_open, points["bread_open"]),
                   "--state", "%d:%s" % (bread_done, points["bread_done"]),
                   "--state", "%d:%s" % (sale_open, points["sale_open"]),
                   "--state", "%d:%s" % (sale_done, points["end"]))
        state = {name: json.load(open(path)) for name, path in points.items()}
        check(state["end"]["human_count"] == 1 and state["end"]["players"][0]["human"], "player 0 is the person")
        money = {name: value["players"][0]["money"] for name, value in state.items()}
        stock = {name: value["players"][0]["stock"] for name, value in state.items()}
        check(stock["bread_done"][0] > stock["bread_open"][0] and money["bread_done"] < money["bread_open"],
              "the person bought goods 11: %s -> %s" % ((money["bread_open"], stock["bread_open"]),
                                                         (money["bread_done"], stock["bread_done"])))
        check(stock["end"][kind - 11] < stock["sale_open"][kind - 11] and money["end"] > money["sale_open"],
              "the person sold goods %d: %s -> %s" % (kind, (money["sale_open"], stock["sale_open"]),
                                                       (money["end"], stock["end"])))
    return report("goods_auction_test")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""From the title into the first turn through the harness, with the computer playing all four and with one
person, reading the game state the harness writes.

Usage: new_game_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import sys
import tempfile

from harness import check, modes, report, run


def in_order(wanted, seen):
    position = 0
    for mode in seen:
        if position < len(wanted) and mode == wanted[position]:
            position += 1
    return position == len(wanted)


def owners(state):
    return {number: lot["owner"] for number, lot in enumerate(state["lots"]) if lot["owner"] != -1}


def main():
    game, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        # はじめから じっくり, nobody at the keyboard: new game, announcements, summary, claiming, and with this
        # seed the town offers a lot for auction at the round's start.
        first_state, second_state = os.path.join(tmp, "a.json"), os.path.join(tmp, "b.json")
        args = ["--seed", "7", "--frames", "3000", "--trace", "--keys", os.path.join(scripts, "no_people_game.keys")]
        code, first, _ = run(game, *args, "--state", "2999:" + first_state)
        check(code == 0, "the computer-only run exits 0")
        check(in_order([3, 50, 52, 20, 4, 23, 17], modes(first)), "modes of a new game: %s" % modes(first))
        state = json.load(open(first_state))
        check(state["level"] == 2 and state["round_limit"] == 11 and state["human_count"] == 0,
              "level 2, 11 rounds, no people: %s" % {k: state[k] for k in ("level", "round_limit", "human_count")})
        claimed = owners(state)
        check(claimed.get(22) == 5, "the centre lot is the town's")
        check(sorted(owner for lot, owner in claimed.items() if lot != 22) == [0, 1, 2, 3],
              "each of the four players claimed one lot: %s" % claimed)
        check(len(state["tiles"]) == 20 and all(len(row) == 36 for row in state["tiles"]), "20 rows of 36 tiles")
        check(state["market"]["base_supply"][3] == 16, "level 2 grows the fourth goods kind")
        for number, player in enumerate(state["players"]):
            goods = sum(count * price for count, price in zip(player["stock"], state["market"]["price"]))
            land = sum(lot["value"] for lot in state["lots"] if lot["owner"] == number)
            check(player["worth"] == player["money"] + goods + land,
                  "player %d is worth money, goods at the market's price and land: %s" % (number, player))

        code, second, _ = run(game, *args, "--state", "2999:" + second_state)
        check(first == second and open(first_state).read() == open(second_state).read(),
              "same seed and script, same trace and state")

        # One person: joins, picks a character, then holds Space when the claiming begins.
        person_state = os.path.join(tmp, "person.json")
        code, out, _ = run(game, "--seed", "7", "--frames", "3400", "--trace",
                        "--keys", os.path.join(scripts, "one_person_claims.keys"), "--state", "3399:" + person_state)
        state = json.load(open(person_state))
        check(code == 0 and 7 in modes(out), "the person's game reaches the first turn: %s" % modes(out))
        check(state["players"][0]["human"] and state["human_count"] == 1, "player 0 is the person")
        check(owners(state).get(0) == 0, "holding Space claims the first lot the cursor reaches: %s" % owners(state))
        check(list(owners(state).values()).count(0) == 1, "a person claims one lot a round")

        # はじめから (level 0), nobody at the keyboard: a whole first round of four computer turns, the event
        # phase, growth, the first harvest, up to the goods auction.
        before, after = os.path.join(tmp, "round_start.json"), os.path.join(tmp, "round_end.json")
        code, out, _ = run(game, "--seed", "7", "--frames", "9000", "--trace", "--timedemo",
                           "--keys", os.path.join(scripts, "level0_no_people.keys"),
                           "--state", "3000:" + before, "--state", "8999:" + after)
        check(in_order([7, 13, 96, 8, 7, 13, 96, 8, 7, 13, 96, 8, 7, 13, 96, 8, 32, 10, 33, 11, 12], modes(out)),
              "four computer turns, events, growth, harvest, goods auction: %s" % modes(out))
        start, end = json.load(open(before)), json.load(open(after))
        built = [(n, lot) for n, lot in enumerate(end["lots"]) if lot["building"] != 0]
        check(built and all(0 <= lot["owner"] <= 3 for _, lot in built),
              "buildings stand only on the players' lots: %s" % [(n, lot["owner"], lot["building"]) for n, lot in built])
        check(all(player["money"] >= 0 for player in end["players"]), "nobody's money below 0")
        check([p["stock"] for p in start["players"]] != [p["stock"] for p in end["players"]],
              "the harvest changed the stocks")
        check(end["pending_action"] == 0 and end["held_pinky"] == 0, "nothing is carried after the turns")

        # A person's whole turn by keys: into the street, hire a pinky, buy a bakery, carry both to the lot
        # claimed in the first round, place them, back through the street to the counter for the income.
        person_end = os.path.join(tmp, "person_turn.json")
        code, out, _ = run(game, "--seed", "7", "--frames", "5950", "--trace", "--timedemo",
                           "--keys", os.path.join(scripts, "person_turn.keys"), "--state", "5940:" + person_end)
        check(in_order([18, 5, 6, 5, 96, 8, 7], modes(out)), "the person's turn: street, board, street, end: %s" % modes(out))
        lot = json.load(open(person_end))["lots"][0]
        check(lot["owner"] == 0 and lot["building"] == 11 and lot["pinky"] != 0,
              "the person's lot carries the bakery and the pinky: %s" % lot)

    sys.exit(report("new game"))


if __name__ == "__main__":
    main()

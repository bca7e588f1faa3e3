#!/usr/bin/python3
"""Save and continue end to end: a game with one person is saved at a round summary and autoplay ends; a
second autoplay run in the same folder continues it from the title menu, and the state as the continued
game reaches the summary equals the state that was saved, field by field. Then damaged saves (cut short,
too long, random bytes, a broken rule) are refused: the game says so, goes back to the title once the notice
is confirmed, and leaves the file as it was; a missing or empty save starts from the new game as always.

Usage: save_continue_test.py GAME_FOLDER SCRIPT_FOLDER
"""
import json
import os
import random
import struct
import sys
import tempfile

from harness import check, modes, report, run, summary

TITLE, ROUND_SUMMARY, CONTINUE = 1, 20, 40
SEED = 3
# Fields the save file does not hold: they are the running program's, not the game's.
UNSAVED = {"frame", "mode", "rng", "current_player", "income_bonus", "pending_action", "held_pinky"}

# Offsets in the save file.
POOL = 20
PLAYER, PLAYER_SIZE = 128 + 4, 88
LOT, LOT_SIZE, LOT_PINKY = 512, 136, 48
CATALOGUE, PINKY_SIZE, TAKEN = 12528, 80, 44


def one_person_game(level):
    """Title menu, the level's row, one person, a character and a colour; then the person waits and every
    turn runs out."""
    lines = ["200 press SPACE"] + ["%d press DOWN" % (260 + 20 * i) for i in range(level + 1)]
    lines += ["340 press SPACE", "420 press SPACE", "600 press SPACE", "660 press SPACE"]
    return "\n".join(lines) + "\n"


CONTINUE_KEYS = "200 press SPACE\n260 press SPACE\n"  # the title menu's first row continues
REFUSED_KEYS = CONTINUE_KEYS + "700 press SPACE\n"  # the notice of a refused save confirmed


def game_folder(game, tmp, name):
    """A folder of its own beside the game's files, so that the save it writes is this test's."""
    folder = os.path.join(tmp, name)
    os.mkdir(folder)
    for entry in os.listdir(game):
        if entry != "savedata":
            os.symlink(os.path.join(game, entry), os.path.join(folder, entry))
    return folder


def differences(saved, loaded, path=""):
    """The paths of the leaves that differ."""
    if isinstance(saved, dict) and isinstance(loaded, dict) and saved.keys() == loaded.keys():
        return [d for key in saved for d in differences(saved[key], loaded[key], "%s.%s" % (path, key))]
    if isinstance(saved, list) and isinstance(loaded, list) and len(saved) == len(loaded):
        return [d for i, (a, b) in enumerate(zip(saved, loaded)) for d in differences(a, b, "%s[%d]" % (path, i))]
    return [] if saved == loaded else ["%s: saved %s, loaded %s" % (path, saved, loaded)]


def comparable(state):
    """The saved part of a state dump: the avatars keep only their x."""
    kept = {key: value for key, value in state.items() if key not in UNSAVED}
    kept["avatars"] = [x for x, _ in state["avatars"]]
    return kept


def summary_frames(game, tmp, level, keys, traced={}):
    """The frames at which the level's game enters its round summaries (one run per level)."""
    if level not in traced:
        folder = game_folder(game, tmp, "trace%d" % level)
        _, out, _ = run(folder, "--seed", str(SEED), "--frames", "80000", "--timedemo", "--trace", "--keys",
                        keys, timeout=900)
        traced[level] = [int(line.split()[1]) for line in out.splitlines()
                         if line.startswith("frame ") and line.split()[3] == str(ROUND_SUMMARY)]
    return traced[level]


def save_at_summary(game, tmp, name, level, summary_number):
    """Plays until the given round summary is entered (where the game saves), ends autoplay there and
    returns the folder with the save and the state as it was saved."""
    keys = os.path.join(tmp, name + ".keys")
    with open(keys, "w") as out:
        out.write(one_person_game(level))
    folder = game_folder(game, tmp, name)
    entries = summary_frames(game, tmp, level, keys)
    if len(entries) < summary_number:
        check(False, "%s: round summary %d is reached (%d seen)" % (name, summary_number, len(entries)))
        return None, None
    saved_state = os.path.join(tmp, name + "-saved.json")
    code, out, err = run(folder, "--seed", str(SEED), "--frames", str(entries[summary_number - 1] + 1),
                         "--timedemo", "--check", "--keys", keys, "--entry-state", "20:" + saved_state,
                         timeout=900)
    check(code == 0, "%s: the game up to the save runs clean: %s" % (name, err.strip()[-300:]))
    save = os.path.join(folder, "savedata", "save0.dat")
    check(os.path.getsize(save) == 18423, "%s: the save is written whole" % name)
    with open(saved_state) as state:
        return folder, json.load(state)


def continue_game(folder, tmp, name, *extra, frames=300, script=CONTINUE_KEYS):
    keys = os.path.join(tmp, name + "-continue.keys")
    with open(keys, "w") as out:
        out.write(script)
    return run(folder, "--seed", str(SEED + 1), "--frames", str(frames), "--timedemo", "--trace",
               "--keys", keys, *extra, timeout=900)


def check_continue(game, tmp, name, level, summary_number):
    folder, saved = save_at_summary(game, tmp, name, level, summary_number)
    if folder is None:
        return None
    loaded_state = os.path.join(tmp, name + "-loaded.json")
    code, out, err = continue_game(folder, tmp, name, "--check", "--entry-state", "20:" + loaded_state,
                                   frames=3000)
    check(code == 0, "%s: the continued game runs clean: %s" % (name, err.strip()[-300:]))
    seen = modes(out)
    after = seen[seen.index(CONTINUE):] if CONTINUE in seen else []
    check(after[:2] == [CONTINUE, ROUND_SUMMARY] and len(after) > 2,
          "%s: continue goes to the round summary and on from there: %s" % (name, seen))
    if not os.path.exists(loaded_state):
        check(False, "%s: the continued game reaches the round summary" % name)
        return None
    with open(loaded_state) as state:
        loaded = json.load(state)
    check(saved["level"] == level and saved["human_count"] == 1,
          "%s: the saved game is the one played (level %d, %d people)" % (name, saved["level"], saved["human_count"]))
    check(saved["rounds_played"] == summary_number - 1,
          "%s: saved after %d rounds: %d" % (name, summary_number - 1, saved["rounds_played"]))
    diff = differences(comparable(saved), comparable(loaded))
    check(not diff, "%s: the loaded state equals the saved one: %s" % (name, diff[:5]))
    with open(os.path.join(folder, "savedata", "save0.dat"), "rb") as save:
        return save.read(), saved


def write_save(game, tmp, name, content):
    """A folder of its own holding `content` as its save (none when it is None); returns the save's path."""
    folder = game_folder(game, tmp, name.replace(" ", "-"))
    os.mkdir(os.path.join(folder, "savedata"))
    save = os.path.join(folder, "savedata", "save0.dat")
    if content is not None:
        with open(save, "wb") as out:
            out.write(content)
    return folder, save


def check_refused(name, content, save, code, out, err, problem=""):
    """The save was refused with a report naming the problem, the game went back to the title without
    reaching the round summary, and the file is as it was."""
    seen = modes(out)
    after = seen[seen.index(CONTINUE):] if CONTINUE in seen else []
    with open(save, "rb") as kept:
        unchanged = kept.read() == content
    reported = [line for line in err.splitlines() if "is damaged" in line]
    check(code == 0 and any(problem in line for line in reported) and ROUND_SUMMARY not in after
          and TITLE in after and unchanged,
          "a save with %s is refused (\"%s\") and kept: exit %d, modes %s, %s, %s" %
          (name, problem, code, after, reported, "unchanged" if unchanged else "changed"))


def check_damaged_saves(game, tmp, good):
    """Continuing any of these goes on without a crash or a sanitizer report and ends cleanly; the damaged
    ones are refused."""
    noise = random.Random(20).randbytes(18423)
    damaged = [("missing", None, False), ("empty", b"", False), ("cut in the header", good[:100], True),
               ("cut in a lot", good[:LOT + 10 * LOT_SIZE + 50], True),
               ("cut in the catalogue", good[:CATALOGUE + 999], True), ("too long", good + b"\xff" * 5000, True),
               ("random bytes", noise, True),
               ("random lots", good[:LOT] + noise[LOT:CATALOGUE] + good[CATALOGUE:], True)]
    for name, content, refused in damaged:
        folder, save = write_save(game, tmp, "damaged " + name, content)
        code, out, err = continue_game(folder, tmp, "damaged", frames=2500, script=REFUSED_KEYS)
        bad = [line for line in err.splitlines() if "Sanitizer" in line or "runtime error" in line]
        check(code == 0 and out.splitlines()[-1].startswith("frames=2500 ") and not bad,
              "a %s save is continued without a crash: exit %d, %s" % (name, code, (bad or [""])[0]))
        if refused:
            check_refused(name, content, save, code, out, err)


def patched(save, *changes):
    data = bytearray(save)
    for offset, value in changes:
        data[offset:offset + 4] = struct.pack("<i", value)
    return bytes(data)


def check_rules_refused(game, tmp, good, state):
    """Saves that break one rule each are refused, the report naming the rule; money of -12 (the board
    event's fee may take a player there) is continued, and --check finds nothing broken."""
    in_play = set(state["taken_pinkies"])
    free = [pinky for pinky in range(72) if pinky not in in_play]
    vacant_pinky = lambda lot, pinky: [(LOT + lot * LOT_SIZE + LOT_PINKY + 4 * word, value)
                                       for word, value in enumerate((pinky, 0, 0))]
    taken = lambda pinky: (CATALOGUE + pinky * PINKY_SIZE + TAKEN, 1)  # the flag byte and its three zeros
    cases = [
        ("lot owner", [(LOT + 3 * LOT_SIZE, 9)], "lot 3 owner 9"),
        ("town lot", [(LOT + 22 * LOT_SIZE, -1)], "lot 22 owner -1"),
        ("stock", [(PLAYER + PLAYER_SIZE + 16 + 8, -5)], "player 1 stock -5"),
        ("money", [(PLAYER + 2 * PLAYER_SIZE + 12, -13)], "player 2 money -13"),
        ("pool", [(POOL, 100)], "pinky pool 100"),
        ("pinky not taken", vacant_pinky(0, free[0]), "lot 0 pinky %d not taken in the catalogue" % free[0]),
        ("pinky twice", vacant_pinky(0, free[1]) + vacant_pinky(1, free[1]) + [taken(free[1])],
         "pinky %d on lots 0 and 1" % free[1]),
        ("pinky id", vacant_pinky(0, 80), "lot 0 pinky id 80"),
        ("money at the fee's floor", [(PLAYER + 2 * PLAYER_SIZE + 12, -12)], None),
    ]
    for name, changes, expected in cases:
        content = patched(good, *changes)
        folder, save = write_save(game, tmp, "rule " + name, content)
        if expected is None:
            code, out, err = continue_game(folder, tmp, "rule", "--check", frames=400)
            check(code == 0 and "invariant" not in err and ROUND_SUMMARY in modes(out),
                  "%s: continued, no invariant broken: exit %d %s" % (name, code, err[-200:]))
        else:
            code, out, err = continue_game(folder, tmp, "rule", "--check", frames=900, script=REFUSED_KEYS)
            check_refused(name, content, save, code, out, err, expected)


def main():
    game, _ = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        saved = check_continue(game, tmp, "level0", 0, 2)
        check_continue(game, tmp, "level1", 1, 2)
        check_continue(game, tmp, "level2", 2, 2)
        check_continue(game, tmp, "level0-last-round", 0, 6)
        if saved is not None:
            good, state = saved
            check_damaged_saves(game, tmp, good)
            check_rules_refused(game, tmp, good, state)
    sys.exit(report("save and continue"))


if __name__ == "__main__":
    main()

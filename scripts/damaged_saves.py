#!/usr/bin/python3
"""damaged_saves.py GAME_FOLDER [SAVE]: continues damaged copies of a real save, each from the title.

SAVE is a save written by the game; by default GAME_FOLDER's autoplay makes one: a game at level 0 with
one person, ended as its second round summary saves it.
From it come copies cut short, copies with one field at -1, out of range or at the ends of 32 bits, NaN
and infinity in the doubles, whole-file fills and random bytes. Each is continued in GAME_FOLDER's
autoplay (the sanitizer build's, for the figures that matter) in a folder of its own, and sorted:

  refused   the game said the save is damaged, never reached the round summary, the file is unchanged
  played    the continued game reached the round summary (a value play can give: the damage is harmless)
  problem   a sanitizer report, a crash, a hang, a refused file that changed, or anything else

Prints one line per copy and the counts; the exit status is 1 when any copy is a problem.
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

SIZE = 18423
SEED = 3
ROUND_SUMMARY, CONTINUE, TITLE = 20, 40, 1
# The title menu's first row continues; the notice of a refused save is confirmed.
CONTINUE_KEYS = "200 press SPACE\n260 press SPACE\n700 press SPACE\n"
FRAMES = 1500

PLAYER, PLAYER_SIZE = 128 + 4, 88
LOT, LOT_SIZE, LOT_PINKY = 512, 136, 48
TILES, CATALOGUE, PINKY_SIZE = 6768, 12528, 80
LEVEL, SHORTAGE, PARAMETERS = 18368, 18372, 18375

# (name, offset) of the 32-bit fields tried, and of the doubles.
WORDS = [("rounds played", 0), ("supply 11", 4), ("supply 14", 16), ("pinky pool", 20), ("price 13", 32),
         ("turn position", 40), ("reserved word", 44), ("human count", 48), ("queue lot", 52),
         ("queue seller", 56), ("character", PLAYER + 4), ("colour", PLAYER + 8), ("money", PLAYER + 12),
         ("stock 11", PLAYER + 16), ("stock 14", PLAYER + PLAYER_SIZE + 28), ("luck", PLAYER + 52),
         ("rank", PLAYER + 72), ("player at rank", PLAYER + 76), ("avatar x", PLAYER + 80),
         ("lot owner", LOT), ("lot terrain", LOT + 4), ("lot yield", LOT + 8), ("lot building", LOT + 24),
         ("lot plan", LOT + 28), ("lot value", LOT + 36), ("lot growth", LOT + 40),
         ("lot modifier", LOT + 132), ("lot pinky id", LOT + LOT_PINKY), ("lot pinky body", LOT + LOT_PINKY + 4),
         ("lot pinky face", LOT + LOT_PINKY + 8), ("lot pinky name", LOT + LOT_PINKY + 12),
         ("lot pinky skill", LOT + LOT_PINKY + 48), ("lot pinky experience", LOT + LOT_PINKY + 52),
         ("town lot owner", LOT + 22 * LOT_SIZE), ("tile", TILES + 300 * 8), ("spare tile", TILES + 719 * 8 + 4),
         ("catalogue id", CATALOGUE + 7 * PINKY_SIZE), ("catalogue body", CATALOGUE + 7 * PINKY_SIZE + 4),
         ("catalogue skill", CATALOGUE + 7 * PINKY_SIZE + 48), ("game level", LEVEL),
         ("base supply", PARAMETERS), ("base price", PARAMETERS + 4), ("sensitivity", PARAMETERS + 8)]
DOUBLES = [("demand 11", PLAYER + 56), ("demand 12", PLAYER + 3 * PLAYER_SIZE + 64)]
BYTES = [("human flag", PLAYER), ("established flag", LOT + 44), ("taken flag", CATALOGUE + 44),
         ("shortage flag", SHORTAGE)]


def damaged_copies(good):
    """(name, bytes) of every damaged copy."""
    copies = []
    for point in range(20):
        cut = 1 + point * (SIZE - 2) // 19
        copies.append(("cut at %d bytes" % cut, good[:cut]))
    copies.append(("one byte too long", good + b"\0"))

    def patched(offset, data):
        return good[:offset] + data + good[offset + len(data):]

    for name, offset in WORDS:
        for value in (-1, 1000, 100000000, 2**31 - 1, -2**31):
            copies.append(("%s at %d" % (name, value), patched(offset, struct.pack("<i", value))))
    for name, offset in DOUBLES:
        for value in (float("nan"), float("inf"), float("-inf"), -1.0, 1e300):
            copies.append(("%s at %r" % (name, value), patched(offset, struct.pack("<d", value))))
    for name, offset in BYTES:
        for value in (2, 255):
            copies.append(("%s at %d" % (name, value), patched(offset, bytes([value]))))
    for fill in (0x00, 0xFF, 0x7F, 0x80):
        copies.append(("filled with %02x" % fill, bytes([fill]) * SIZE))
    for seed in range(10):
        noise = random.Random(seed).randbytes(SIZE)
        copies.append(("random bytes %d" % seed, noise))
        start = random.Random(seed + 100).randrange(0, SIZE - 64)
        copies.append(("64 random bytes at %d" % start, patched(start, noise[:64])))
    return [(name, data) for name, data in copies if data != good]


def folder_beside(game, tmp, name):
    folder = os.path.join(tmp, name)
    os.mkdir(folder)
    for entry in os.listdir(game):
        if entry != "savedata":
            os.symlink(os.path.join(game, entry), os.path.join(folder, entry))
    os.mkdir(os.path.join(folder, "savedata"))
    return folder


def autoplay(folder, *args, timeout=900):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    try:
        result = subprocess.run(["./autoplay", *args], cwd=folder, capture_output=True, text=True,
                                timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None, "", "timed out"
    return result.returncode, result.stdout, result.stderr


def entered_modes(out):
    return [int(line.split()[3]) for line in out.splitlines() if line.startswith("frame ")]


def make_save(game, tmp):
    """A level-0 game with one person, ended as its second round summary is entered (and saved)."""
    keys = os.path.join(tmp, "one-person.keys")
    with open(keys, "w") as out:
        out.write("200 press SPACE\n260 press DOWN\n340 press SPACE\n420 press SPACE\n600 press SPACE\n"
                  "660 press SPACE\n")
    folder = folder_beside(game, tmp, "original")
    _, out, _ = autoplay(folder, "--seed", str(SEED), "--frames", "40000", "--timedemo", "--trace",
                         "--keys", keys)
    summaries = [int(line.split()[1]) for line in out.splitlines()
                 if line.startswith("frame ") and line.split()[3] == str(ROUND_SUMMARY)]
    if len(summaries) < 2:
        sys.exit("damaged_saves: the game never reached its second round summary")
    shutil.rmtree(folder)
    folder = folder_beside(game, tmp, "original")
    autoplay(folder, "--seed", str(SEED), "--frames", str(summaries[1] + 1), "--timedemo", "--keys", keys)
    with open(os.path.join(folder, "savedata", "save0.dat"), "rb") as save:
        return save.read()


def continue_copy(game, tmp, number, data):
    """'refused', 'played' or a problem, for one damaged copy."""
    folder = folder_beside(game, tmp, "copy%d" % number)
    save = os.path.join(folder, "savedata", "save0.dat")
    with open(save, "wb") as out:
        out.write(data)
    keys = os.path.join(folder, "continue.keys")
    with open(keys, "w") as out:
        out.write(CONTINUE_KEYS)
    code, out, err = autoplay(folder, "--seed", str(SEED + 1), "--frames", str(FRAMES), "--timedemo", "--trace",
                              "--keys", keys)
    with open(save, "rb") as kept:
        unchanged = kept.read() == data
    shutil.rmtree(folder)
    seen = entered_modes(out)
    after = seen[seen.index(CONTINUE):] if CONTINUE in seen else []
    sanitizer = [line for line in err.splitlines() if "Sanitizer" in line or "runtime error" in line]
    if sanitizer:
        return "problem: " + sanitizer[0]
    if code != 0:
        return "problem: exit %s %s" % (code, err.strip()[-200:])
    if "is damaged" in err:
        if ROUND_SUMMARY in after or not unchanged or TITLE not in after:
            return "problem: refused but modes %s, file %s" % (after, "unchanged" if unchanged else "changed")
        return "refused"
    if ROUND_SUMMARY in after:
        return "played"
    return "problem: neither refused nor played (modes %s)" % after


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    game = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        if len(sys.argv) == 3:
            with open(sys.argv[2], "rb") as save:
                good = save.read()
        else:
            good = make_save(game, tmp)
        if len(good) != SIZE:
            sys.exit("damaged_saves: the save to damage is %d bytes long" % len(good))
        counts = {"refused": 0, "played": 0, "problem": 0}
        copies = damaged_copies(good)
        for number, (name, data) in enumerate(copies):
            outcome = continue_copy(game, tmp, number, data)
            counts[outcome.split(":")[0]] += 1
            print("%-40s %s" % (name, outcome), flush=True)
    print("damaged saves: %d, refused %d, played %d, problems %d" %
          (len(copies), counts["refused"], counts["played"], counts["problem"]))
    sys.exit(1 if counts["problem"] else 0)


if __name__ == "__main__":
    main()

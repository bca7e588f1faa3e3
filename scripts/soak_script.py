#!/usr/bin/python3
"""Makes the input of one soak game: soak_script.py GAME FRAMES KEYS_FILE

Game number GAME always gives the same seed, game level, number of people and script. The script opens
the title menu, picks the level and the number of people, and from then on plays at random: the keyboard
player's keys, pad axes and buttons of pads 1 to 3, mouse moves and clicks, and now and then Escape.
Prints "SEED LEVEL PEOPLE".
"""
import random
import sys

KEYS = ["SPACE", "SPACE", "RETURN", "UP", "DOWN", "LEFT", "RIGHT", "A", "V", "K"]
PADS = [1, 2, 3]
PAD_BUTTONS = 10
SCREEN_WIDTH, SCREEN_HEIGHT = 640, 480
FIRST_RANDOM_FRAME = 600
ESCAPE_CHANCE = 1 / 3000  # per event: about one in a long game


def menu_choice(level, people):
    """The title menu's rows 1..3 are the levels; the count menu's rows 0..3 one to four people, row 4
    none. Frames as the recorded scripts use them."""
    lines = ["200 press SPACE"]
    lines += ["%d press DOWN" % (260 + 20 * i) for i in range(level + 1)]
    lines.append("340 press SPACE")
    if people == 0:
        lines.append("420 press UP")
    else:
        lines += ["%d press DOWN" % (420 + 20 * i) for i in range(people - 1)]
    lines.append("500 press SPACE")
    return lines


def key_events(rng, frame):
    key = rng.choice(KEYS)
    if rng.random() < 0.5:
        return [(frame, "press %s" % key)]
    return [(frame, "down %s" % key), (frame + rng.randint(1, 120), "up %s" % key)]


def pad_events(rng, frame):
    pad = rng.choice(PADS)
    if rng.random() < 0.5:
        value = rng.choice([-100, 0, 100, rng.randint(-100, 100)])
        return [(frame, "pad %d axis %s %d" % (pad, rng.choice("xy"), value))]
    button = rng.randrange(PAD_BUTTONS)
    return [(frame, "pad %d button %d down" % (pad, button)),
            (frame + rng.randint(1, 60), "pad %d button %d up" % (pad, button))]


def mouse_events(rng, frame):
    if rng.random() < 0.6:
        x = rng.randint(-20, SCREEN_WIDTH + 20)
        y = rng.randint(-20, SCREEN_HEIGHT + 20)
        return [(frame, "mouse %d %d" % (x, y))]
    button = rng.choice(["left", "right"])
    return [(frame, "mouse %s down" % button), (frame + rng.randint(1, 30), "mouse %s up" % button)]


def random_play(rng, frames):
    events = []
    frame = FIRST_RANDOM_FRAME
    while frame < frames:
        roll = rng.random()
        if rng.random() < ESCAPE_CHANCE:
            events.append((frame, "press ESCAPE"))
        elif roll < 0.55:
            events += key_events(rng, frame)
        elif roll < 0.85:
            events += pad_events(rng, frame)
        else:
            events += mouse_events(rng, frame)
        frame += rng.randint(2, 60)
    events.sort(key=lambda event: event[0])
    return ["%d %s" % event for event in events if event[0] < frames]


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: soak_script.py GAME FRAMES KEYS_FILE")
    game, frames, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rng = random.Random(game)
    seed, level, people = rng.randrange(1, 2 ** 31), rng.randrange(3), rng.randrange(5)
    lines = ["# soak game %d: seed %d, level %d, %d people" % (game, seed, level, people)]
    lines += menu_choice(level, people) + random_play(rng, frames)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    print(seed, level, people)


if __name__ == "__main__":
    main()

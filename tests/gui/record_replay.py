#!/usr/bin/python3
"""A recorded game plays again to the same state: the game runs in a real window on a private X server
with --record and --state-at-exit, a person (xdotool) opens the title menu, takes it back with Escape (a
restart, seeded anew), starts a game for one person, claims a lot, plays into the first turns and uses
the mouse, and the window is closed; autoplay then plays the recorded script and must write a state
identical, byte for byte, to the one the game wrote.

Usage: record_replay.py GAME_FOLDER
Exits 77 (skipped) when Xvfb or xdotool is missing.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

SKIPPED = 77


def xdotool(disp, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=disp), check=True, capture_output=True,
                   timeout=20)


def press(disp, key, held=0.12):
    """A key held as a person holds it: the game reads the keyboard once a frame."""
    xdotool(disp, "keydown", key)
    time.sleep(held)
    xdotool(disp, "keyup", key)


def close_window(disp, window_id):
    """The window manager's close request, as the window's close box sends it."""
    print("closing window", window_id)
    d = display.Display(disp)
    window = d.create_resource_object("window", window_id)
    protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    # A round trip, not just a flush: a connection that closes while its requests still wait may be closed
    # by the server before it carries them out, and the request would never reach the game.
    d.sync()
    d.close()


def report_stuck_game(pid, disp):
    """What a game that did not end on the close request was doing: its threads' stacks and the screen."""
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt"],
                                capture_output=True, text=True, timeout=60)
        print(stacks.stdout[-12000:])
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], capture_output=True, text=True,
                             env=dict(os.environ, DISPLAY=disp), timeout=20)
    print("visible windows:", windows.stdout.split())
    if shutil.which("import"):
        shot = os.path.join(tempfile.gettempdir(), "record_replay_stuck_%d.png" % pid)
        subprocess.run(["import", "-window", "root", shot], env=dict(os.environ, DISPLAY=disp), timeout=20)
        print("the screen then:", shot)


def game_window(disp, pid):
    """The game's window as it is now. Asked anew whenever it is needed: the first window a program shows may
    be replaced by another once its renderer is made, and a request sent to the first would go nowhere."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           env=dict(os.environ, DISPLAY=disp), capture_output=True, text=True, timeout=30)
    return int(found.stdout.split()[0])


def play(disp, pid):
    """From the title into the first turns of a game for one person, with a restart on the way."""
    time.sleep(2)  # the window settles
    window_id = game_window(disp, pid)
    xdotool(disp, "windowfocus", "--sync", str(window_id))
    xdotool(disp, "mousemove", "--window", str(window_id), "600", "20")
    time.sleep(3)  # the opening fade
    press(disp, "space")  # the title menu
    time.sleep(1.5)
    press(disp, "Escape")  # takes it back: a restart, with a new seed
    time.sleep(5)
    for key, wait in (("space", 1.2), ("Down", 0.5), ("space", 2.2), ("space", 3.5), ("space", 1.2),
                      ("space", 3.0)):
        press(disp, key)  # the menu, one person, a new game, the character, the story
        time.sleep(wait)
    xdotool(disp, "mousemove", "--window", str(game_window(disp, pid)), "320", "240")
    xdotool(disp, "click", "1")
    for _ in range(6):
        press(disp, "space")  # through the announcements into the round's summary
        time.sleep(1.2)
    # Held through the rest of the summary until the claiming cursor comes to the first free lot (about
    # 10 s in at full speed), which the person then claims.
    press(disp, "space", held=16.0)
    time.sleep(12)  # the others claim theirs
    for key in ("Right", "space", "Down", "space", "space", "Left", "space", "space"):
        press(disp, key, held=0.3)  # a turn or two
        time.sleep(0.8)


def main():
    game = os.path.abspath(sys.argv[1])
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("record_replay: skipped, %s not installed (scripts/packages.txt lists them)" % " and ".join(missing))
        return SKIPPED
    disp = ":%d" % (150 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
            print("FAILED:", what)

    game_process = None
    try:
        with tempfile.TemporaryDirectory() as tmp:
            script, real_state, replayed_state = (os.path.join(tmp, name)
                                                  for name in ("game.keys", "real.json", "replayed.json"))
            # The player's own settings (language, keys) stay out of it: the game reads a settings folder of its own.
            env = dict(os.environ, DISPLAY=disp, SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=os.path.join(tmp, "config"))
            for name in ("SDL_VIDEODRIVER", "QT_QPA_PLATFORM"):
                env.pop(name, None)
            for _ in range(50):
                if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
                    break
                time.sleep(0.1)
            # A file that cannot be written is named before the game starts, and nothing else is touched.
            open(script, "w").write("kept\n")
            refused = subprocess.run(["./korokoro", "--window", "--record", script, "--state-at-exit",
                                      os.path.join(tmp, "missing", "end.json")],
                                     cwd=game, env=env, capture_output=True, text=True, timeout=20)
            check(refused.returncode == 2 and "cannot write " + os.path.join(tmp, "missing") in refused.stderr,
                  "an unwritable file ends the game with 2 before it starts: %d %s" %
                  (refused.returncode, refused.stderr))
            check(open(script).read() == "kept\n", "the script file is untouched")

            # The keys come at set times. On a machine slow enough that the person misses the claiming, the
            # game is recorded once more; the replay below checks the recording that is kept.
            for attempt in (1, 2):
                game_process = subprocess.Popen(["./korokoro", "--window", "--record", script,
                                                 "--state-at-exit", real_state], cwd=game, env=env)
                play(disp, game_process.pid)
                close_window(disp, game_window(disp, game_process.pid))
                try:
                    code = game_process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    report_stuck_game(game_process.pid, disp)
                    raise
                game_process = None
                state = json.load(open(real_state))
                print("the game ended at frame %d in mode %d, %d person(s), round %d" %
                      (state["frame"], state["mode"], state["human_count"], state["rounds_played"]))
                reached = (state["human_count"] == 1 and any(lot["owner"] == 0 for lot in state["lots"]) and
                           state["mode"] not in (1, 4, 34))
                if reached or attempt == 2:
                    break
                print("the person missed the claiming (a slow machine); recording again")
            check(code == 0, "the game ended with %d" % code)

            recorded = open(script).read()
            lines = [line.split() for line in recorded.splitlines() if not line.startswith("#")]
            verbs = {line[1] for line in lines}
            print("%d recorded lines, %s" % (len(lines), sorted(verbs)))
            check(len([line for line in lines if line[1] == "seed"]) == 2, "two restarts, two seeds")
            check({"player", "timer", "mouse", "press"} <= verbs, "buttons, timers, the mouse and Escape recorded")
            check(state["human_count"] == 1, "one person joined the game")
            check(any(lot["owner"] == 0 for lot in state["lots"]), "the person claimed a lot")
            check(state["mode"] not in (1, 4, 34), "the game went on past the claiming")

            frame = state["frame"]
            replay = subprocess.run(["./autoplay", "--keys", script, "--frames", str(frame + 1),
                                     "--state", "%d:%s" % (frame, replayed_state)],
                                    cwd=game, capture_output=True, text=True, timeout=120,
                                    env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
            print(replay.stdout.strip())
            check(replay.returncode == 0, "autoplay exits 0: %s" % replay.stderr)
            replayed = open(replayed_state, "rb").read() if os.path.exists(replayed_state) else b""
            check(replayed == open(real_state, "rb").read(), "the replayed state is the recorded game's, byte for byte")
    finally:
        if game_process is not None:
            game_process.kill()
        xvfb.terminate()
    print("record_replay: %d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

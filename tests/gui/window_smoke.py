#!/usr/bin/python3
"""Starts the game on a private X server as a player would: the settings dialog first (closing it ends the
program at once, its default button starts the game), then the game window: the title, a client
area of exactly 640 x 480 placed where a centred 640 x 480 rectangle begins, its icon, the title picture
shown once the opening fade is over, Space opening the title menu, Alt+F4 ignored, and the close box
ending the program with exit code 0.

Usage: window_smoke.py GAME_FOLDER
"""
import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol, XK
from Xlib.ext import xtest

TITLE = "ころころタウン ver1.03"
SETTINGS_TITLE = "ころころタウン　環境設定"
SCREEN_W, SCREEN_H = 1280, 1024


def find_window(d, title, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        def walk(w):
            try:
                name = w.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
                if name and name.value.decode("utf-8") == title:
                    return w
                for child in w.query_tree().children:
                    found = walk(child)
                    if found:
                        return found
            except Exception:
                return None
            return None
        found = walk(d.screen().root)
        if found and found.get_attributes().map_state == X.IsViewable:
            return found
        time.sleep(0.1)
    return None


def send_close(d, window):
    wm_protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=wm_protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    d.flush()


def press(d, window, *keys):
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    codes = [d.keysym_to_keycode(XK.string_to_keysym(k)) for k in keys]
    for code in codes:
        xtest.fake_input(d, X.KeyPress, code)
    d.sync()
    time.sleep(0.15)  # held as a person holds a key: the game polls the keyboard once a frame
    for code in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, code)
    d.sync()


def main():
    game_folder = sys.argv[1]
    disp = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H), "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    config_home = tempfile.TemporaryDirectory()
    try:
        d = None
        for _ in range(50):
            try:
                d = display.Display(disp)
                break
            except Exception:
                time.sleep(0.1)
        assert d is not None, "no X server"
        # The player's own settings (language, keys) stay out of it: a settings folder of its own.
        env = dict(os.environ, DISPLAY=disp, XDG_CONFIG_HOME=config_home.name)
        for name in ("SDL_VIDEODRIVER", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        env["SDL_AUDIODRIVER"] = "dummy"

        # The settings dialog closed by its close box: the game window never shows, exit code 0.
        game = subprocess.Popen(["./korokoro"], cwd=game_folder, env=env)
        settings = find_window(d, SETTINGS_TITLE)
        assert settings is not None, "no settings dialog"
        send_close(d, settings)
        code = game.wait(timeout=10)
        assert code == 0, "closing the settings ended with %d" % code
        assert find_window(d, TITLE, timeout=0.5) is None, "the game window was shown"
        game = None

        # "ゲーム開始", the default button, with Return.
        game = subprocess.Popen(["./korokoro"], cwd=game_folder, env=env)
        settings = find_window(d, SETTINGS_TITLE)
        assert settings is not None, "no settings dialog"
        time.sleep(0.5)
        press(d, settings, "Return")
        window = find_window(d, TITLE)
        assert window is not None, "no window titled " + TITLE
        geometry = window.get_geometry()
        origin = window.translate_coords(d.screen().root, 0, 0)
        x, y = -origin.x, -origin.y
        print("window %dx%d at (%d, %d)" % (geometry.width, geometry.height, x, y))
        assert (geometry.width, geometry.height) == (640, 480), "client area is not 640 x 480"
        # No window manager here, so there is no frame: the client begins at the centred rectangle.
        assert (x, y) == ((SCREEN_W - 640) // 2, (SCREEN_H - 480) // 2), "window is not centred"

        icon = window.get_full_property(d.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        assert icon is not None and len(icon.value) == 2 + 32 * 32, "the window has no 32 x 32 icon"

        # The start-up fade takes about 1.3 s; a busy machine may take longer.
        lit, end = 0, time.time() + 15
        while time.time() < end:
            time.sleep(0.25)
            data = window.get_image(0, 0, 640, 480, X.ZPixmap, 0xFFFFFFFF).data
            lit = sum(1 for i in range(0, len(data), 4) if data[i] or data[i + 1] or data[i + 2])
            if lit > 640 * 480 * 9 // 10:
                break
        print("%d of %d pixels lit" % (lit, 640 * 480))
        assert lit > 640 * 480 * 9 // 10, "the title picture is not shown"
        time.sleep(1.0)  # the end of the fade

        # Space on the title opens the title menu, which darkens the picture behind it to half.
        def brightness():
            data = window.get_image(0, 0, 640, 480, X.ZPixmap, 0xFFFFFFFF).data
            return sum(data[i] + data[i + 1] + data[i + 2] for i in range(0, len(data), 4 * 97))
        before = brightness()
        press(d, window, "space")
        time.sleep(1.5)
        after = brightness()
        print("brightness %d -> %d" % (before, after))
        assert after < before * 0.75, "Space did not open the title menu"

        press(d, window, "Alt_L", "F4")
        time.sleep(0.5)
        assert game.poll() is None, "Alt+F4 ended the game"

        send_close(d, window)
        code = game.wait(timeout=10)
        print("exit code", code)
        assert code == 0, "exit code %d" % code
        game = None
        print("window smoke: 1 passed, 0 failed")
    finally:
        if game is not None:
            game.kill()
        xvfb.terminate()
        config_home.cleanup()


if __name__ == "__main__":
    main()

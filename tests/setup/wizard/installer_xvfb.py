#!/usr/bin/python3
"""Runs the ready installer folder on a private X server as a user would, with real key and mouse
events (xdotool): the 324 x 244 menu, Install through the information page and the folder page, where
the folder is chosen with the (Japanese) folder picker, into a throw-away home. The chosen folder
already holds the user's files and two links to things elsewhere: the install asks before using it,
a second installer started meanwhile is told that one is running, the links are never written
through (the install stops at the linked folder), and once the user has removed them the install
goes through. The desktop launcher it made, with its icon, starts the game. The install log is then
lost, and Uninstall from the menu must remove exactly the installed files, keep the user's, and leave
nothing of ours under the home: no launcher, store or settings file. Escape ends the installer.

Usage: installer_xvfb.py INSTALLER_FOLDER [SCREENSHOT_FOLDER]
With a screenshot folder (or KORO_SCREENSHOTS set) the screen is saved at each page as a PNG.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

SCREEN_W, SCREEN_H = 1024, 768
SOFT_NAME = "ころころタウン"


def started_by(pid, ancestor):
    """Whether the process is `ancestor` or was started by it (directly or further down)."""
    while pid and pid > 1:
        if pid == ancestor:
            return True
        try:
            with open("/proc/%d/stat" % pid) as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            return False
    return False


class Screen:
    def __init__(self, disp, shots):
        self.disp = disp
        self.d = display.Display(disp)
        self.shots = shots

    def windows(self):
        """Every viewable top-level window: (window, title, pid)."""
        out = []
        name_atom = self.d.intern_atom("_NET_WM_NAME")
        utf8 = self.d.intern_atom("UTF8_STRING")
        pid_atom = self.d.intern_atom("_NET_WM_PID")
        for w in self.d.screen().root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                name = w.get_full_property(name_atom, utf8)
                pid = w.get_full_property(pid_atom, X.AnyPropertyType)
                out.append((w, name.value.decode("utf-8") if name else "", pid.value[0] if pid else None))
            except Exception:
                continue
        return out

    def wait_window(self, title, size=None, timeout=20.0, pid=None):
        """The window titled title (of that size, of that process when given)."""
        end = time.time() + timeout
        while time.time() < end:
            for w, name, owner in self.windows():
                if name != title or (pid is not None and owner != pid):
                    continue
                g = w.get_geometry()
                if size is None or (g.width, g.height) == size:
                    return w
            time.sleep(0.1)
        raise AssertionError("no window titled %r%s; seen: %r" % (
            title, "" if size is None else " of %dx%d" % size, [n for _, n, _ in self.windows()]))

    def wait_gone(self, window, timeout=20.0):
        end = time.time() + timeout
        while time.time() < end:
            if all(w.id != window.id for w, _, _ in self.windows()):
                return
            time.sleep(0.1)
        raise AssertionError("window %x is still shown" % window.id)

    def origin(self, window):
        t = window.translate_coords(self.d.screen().root, 0, 0)
        return -t.x, -t.y

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], check=True,
                       env=dict(os.environ, DISPLAY=self.disp))

    def click(self, window, x, y):
        ox, oy = self.origin(window)
        self.xdotool("mousemove", ox + x, oy + y)
        time.sleep(0.2)
        self.xdotool("click", 1)

    def key(self, window, key):
        # No window manager here: give the window the keyboard directly, then type.
        self.xdotool("windowfocus", window.id)
        time.sleep(0.3)
        self.xdotool("key", key)

    def shot(self, name, settle=0.5):
        if not self.shots:
            return
        time.sleep(settle)
        path = os.path.join(self.shots, name + ".png")
        subprocess.run(["import", "-display", self.disp, "-window", "root", path], check=True)
        print("screenshot", path)


def encoded_key(name):
    return "".join(chr(65 + (b >> 4)) + chr(65 + (b & 15)) for b in name.encode("utf-8"))


def read_launcher(path):
    fields = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line:
                k, v = line.rstrip("\n").split("=", 1)
                fields.setdefault(k, v)
    return fields


def snapshot(folder):
    """Every path under folder, relative to it."""
    out = set()
    for base, dirs, files in os.walk(folder):
        for name in dirs + files:
            out.add(os.path.relpath(os.path.join(base, name), folder))
    return out


def main():
    installer = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("KORO_SCREENSHOTS", "")
    if shots:
        os.makedirs(shots, exist_ok=True)
    assert os.access(os.path.join(installer, "setup"), os.X_OK), "no setup in " + installer
    assert not os.path.exists(os.path.join(installer, "SETUP", "autoplay")), "the autoplay harness is shipped"

    root = tempfile.mkdtemp(prefix="koro-installer-xvfb-")
    home = os.path.join(root, "home")
    env = dict(os.environ)
    # The installer speaks the locale's language; the pages this test reads are the Japanese ones.
    for name in ("QT_QPA_PLATFORM", "SDL_VIDEODRIVER", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES"):
        env.pop(name, None)
    env.update(LANG="C.UTF-8", HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
               XDG_CACHE_HOME=home + "/.cache", XDG_STATE_HOME=home + "/.local/state",
               XDG_CONFIG_DIRS=root + "/etc/xdg", XDG_DATA_DIRS="/usr/share",
               XDG_RUNTIME_DIR=root + "/run", SDL_AUDIODRIVER="dummy")
    for folder in (home + "/.config", home + "/.local/share", home + "/Desktop", root + "/etc/xdg", root + "/run"):
        os.makedirs(folder)
    os.chmod(root + "/run", 0o700)
    with open(home + "/.config/user-dirs.dirs", "w") as f:
        f.write('XDG_DESKTOP_DIR="$HOME/Desktop"\n')
    games = os.path.join(home, "Games")
    target = os.path.join(games, SOFT_NAME)
    # The user's own files in the folder that will be chosen, and links from it to things elsewhere.
    mine = {"notes.txt": "my notes", "sub/photo.jpg": "my photo"}
    for name, text in mine.items():
        os.makedirs(os.path.dirname(os.path.join(target, name)), exist_ok=True)
        with open(os.path.join(target, name), "w") as f:
            f.write(text)
    outside = os.path.join(root, "outside")
    os.makedirs(os.path.join(outside, "music"))
    with open(os.path.join(outside, "program.txt"), "w") as f:
        f.write("not the game")
    os.symlink(os.path.join(outside, "program.txt"), os.path.join(target, "korokoro"))
    os.symlink(os.path.join(outside, "music"), os.path.join(target, "bgm"))
    outside_before = snapshot(outside)
    home_before = snapshot(home)

    disp = ":%d" % (150 + os.getpid() % 100)
    env["DISPLAY"] = disp
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H), "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    setup = game = None
    try:
        screen = None
        for _ in range(50):
            try:
                screen = Screen(disp, shots)
                break
            except Exception:
                time.sleep(0.1)
        assert screen is not None, "no X server"

        setup = subprocess.Popen([os.path.join(installer, "setup")], cwd=root, env=env)
        menu = screen.wait_window("Setup", (324, 244))
        x, y = screen.origin(menu)
        print("menu 324x244 at (%d, %d)" % (x, y))
        assert (x, y) == ((SCREEN_W - 324) // 2, (SCREEN_H - 244) // 2), "the menu is not centred"
        screen.shot("01-menu")

        # Install: the second picture button (rows 30 to 59 of the picture, 2 pixels of frame).
        screen.click(menu, 60, 2 + 45)
        info = screen.wait_window("インフォメーション")
        screen.shot("02-information")
        screen.key(info, "Return")  # 次へ(&N) > is the default button
        folder = screen.wait_window("インストール先")
        screen.shot("03-folder")
        # 参照...(&B): the picker, in Japanese, opens; a folder typed into it and taken with Enter
        # becomes the parent of the install folder.
        screen.click(folder, 272 + 30, 84 + 10)
        picker = screen.wait_window("インストール先を選択してください.")
        screen.shot("03a-folder-picker", settle=1.0)
        screen.xdotool("windowfocus", picker.id)
        time.sleep(0.3)
        screen.xdotool("key", "ctrl+a")
        screen.xdotool("type", "--delay", "20", games)
        screen.xdotool("key", "Return")
        screen.wait_gone(picker)
        screen.shot("03b-folder-chosen")
        screen.click(folder, 172 + 41, 184 + 10)  # 開始(&S)
        # The page waits half a second before the install begins.
        screen.wait_window("進行状況")
        screen.shot("04-install-progress", settle=0.1)

        # The chosen folder holds files: asked first, with No as the default answer.
        ask = screen.wait_window("確認")
        screen.shot("05-install-folder-question")

        # A second installer started now, while the first one works, is told so and installs nothing.
        second = subprocess.Popen([os.path.join(installer, "setup")], cwd=root, env=env)
        menu2 = screen.wait_window("Setup", (324, 244), pid=second.pid)
        screen.click(menu2, 60, 2 + 45)
        screen.key(screen.wait_window("インフォメーション", pid=second.pid), "Return")
        screen.click(screen.wait_window("インストール先", pid=second.pid), 172 + 41, 184 + 10)
        busy = screen.wait_window("警告", pid=second.pid)
        screen.shot("05a-second-installer-told")
        screen.key(busy, "Return")
        screen.key(screen.wait_window("Setup", (324, 244), pid=second.pid), "Escape")
        assert second.wait(timeout=10) == 0, "the second installer ended badly"
        assert not os.path.exists(os.path.join(home, ".local/share", SOFT_NAME)), "the second one installed"

        # Yes; the link standing where the folder bgm must go is never written through: the install stops.
        screen.key(ask, "alt+y")
        failed = screen.wait_window("エラー", timeout=60)
        screen.shot("05b-linked-folder-refused")
        screen.key(failed, "Return")
        menu = screen.wait_window("Setup", (324, 244), pid=setup.pid)
        assert snapshot(outside) == outside_before, "something was written through a link"
        with open(os.path.join(outside, "program.txt")) as f:
            assert f.read() == "not the game", "the linked file was overwritten"

        # The user removes the links and installs again into the same folder.
        os.remove(os.path.join(target, "korokoro"))
        os.remove(os.path.join(target, "bgm"))
        screen.click(menu, 60, 2 + 45)
        screen.key(screen.wait_window("インフォメーション"), "Return")
        folder = screen.wait_window("インストール先")
        screen.click(folder, 172 + 41, 184 + 10)
        screen.key(screen.wait_window("確認"), "alt+y")
        done = screen.wait_window("成功", timeout=60)
        screen.shot("06-install-done")
        screen.key(done, "Return")
        menu = screen.wait_window("Setup", (324, 244))
        screen.shot("07-menu-installed")

        assert os.path.isfile(os.path.join(target, "korokoro")), "not installed into the folder chosen with the picker"
        launcher = os.path.join(home, "Desktop", SOFT_NAME + ".desktop")
        store = os.path.join(home, ".config/setup-registry/user.reg")
        log = os.path.join(target, "_setup.log")
        with open(log, encoding="utf-8") as f:
            installed = [line.rstrip("\r\n") for line in f if line.strip()]
        shipped = sum(len(files) for _, _, files in os.walk(os.path.join(installer, "SETUP")))
        print("installed %d files (%d shipped, plus the log)" % (len(installed), shipped))
        assert len(installed) == shipped + 1
        assert all(os.path.isfile(p) for p in installed), "a logged file is missing"
        assert os.path.isfile(launcher), "no desktop launcher"
        with open(store, encoding="utf-8") as f:
            assert encoded_key(SOFT_NAME) in f.read(), "no store key"

        # The launcher starts the game in the install folder.
        fields = read_launcher(launcher)
        argv = shlex.split(fields["Exec"])
        assert argv[0] == os.path.join(target, "korokoro"), fields["Exec"]
        assert fields["Path"] == target, fields["Path"]
        icon = fields.get("Icon", "")
        assert icon.startswith(target + "/") and os.path.isfile(icon), "launcher icon: %r" % icon
        subprocess.run(["desktop-file-validate", launcher], check=True)
        game = subprocess.Popen(argv, cwd=fields["Path"], env=env)
        end = time.time() + 20
        # The game's first window is its settings dialog, shown by a program of its own that the game starts.
        while not any(pid is not None and started_by(pid, game.pid) for _, _, pid in screen.windows()):
            assert game.poll() is None, "the game ended with %d" % game.returncode
            assert time.time() < end, "the game showed no window"
            time.sleep(0.1)
        print("game window:", [name for _, name, pid in screen.windows() if pid is not None and started_by(pid, game.pid)])
        screen.shot("08-game-from-launcher")
        time.sleep(1)
        assert game.poll() is None, "the game ended early"
        game.terminate()
        game.wait(timeout=10)
        game = None

        # The install log is lost; Uninstall (the third picture button, confirmed with Yes) then goes by
        # the installer's own files and must leave the user's alone.
        os.remove(log)
        screen.click(menu, 60, 2 + 75)
        ask = screen.wait_window("確認")
        screen.shot("09-uninstall-confirm")
        screen.key(ask, "Return")
        screen.wait_window("進行状況")
        screen.shot("10-uninstall-progress", settle=0.1)
        done = screen.wait_window("成功", timeout=60)
        screen.shot("11-uninstall-done")
        screen.key(done, "Return")
        menu = screen.wait_window("Setup", (324, 244))

        left = [p for p in installed if os.path.lexists(p)]
        assert not left, "files left after the uninstall: %r" % left[:5]
        for name, text in mine.items():
            with open(os.path.join(target, name)) as f:
                assert f.read() == text, "the user's %s was lost" % name
        assert not os.path.lexists(launcher), "the launcher is left"
        assert not os.path.lexists(store), "the store is left"
        # The game ran once from the install folder and may have made files of its own there (a save
        # folder); those are the user's. The graphics driver keeps a shader cache for every program that
        # draws (.cache/mesa_shader_cache); it is the desktop's, not ours. Anything else new under the home
        # is ours, left behind.
        drivers_cache = ".cache/mesa_shader_cache"
        new = sorted(p for p in snapshot(home) - home_before
                     if not (p + "/").startswith(os.path.relpath(target, home) + "/")
                     and p != os.path.relpath(target, home)
                     and not (p + "/").startswith(drivers_cache + "/")
                     and not (p == ".cache" and os.listdir(os.path.join(home, ".cache")) == ["mesa_shader_cache"]))
        assert not new, "left under the home after the uninstall: %r" % new
        print("uninstall without the log removed %d files, the launcher and the store, kept the user's %d "
              "files; nothing new under the home" % (len(installed), len(mine)))

        screen.key(menu, "Escape")
        code = setup.wait(timeout=10)
        setup = None
        assert code == 0, "setup ended with %d" % code
        print("installer xvfb: 1 passed, 0 failed")
    finally:
        for process in (game, setup):
            if process is not None:
                process.kill()
        xvfb.terminate()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()

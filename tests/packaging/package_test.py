#!/usr/bin/python3
"""The Debian package, made by CPack from this build and unpacked into a scratch root: its control fields
and layout, lintian's verdict, its launcher and metainfo checked by the desktop's validators, no build path
kept in it, and the game run from it headless: the packaged program starts from another folder and reaches its title, and the
build's autoplay harness, put beside the packaged programs, plays a person's game to the first round
summary and continues it. The save must land in the user's data folder under the scratch home, and the
unpacked tree must stay exactly as it was: an installed game never writes its own folders, even when it
may (the test may run as root, for whom no folder is read-only; the tree is made read-only all the same).

Usage: package_test.py BUILD_FOLDER SOURCE_FOLDER APP_ID AUTOPLAY
"""
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **options)


def tree(root):
    """Every path under root with its kind, size, mode and modification time."""
    found = {}
    for base, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(base, name)
            info = os.lstat(path)
            found[os.path.relpath(path, root)] = (stat.S_IFMT(info.st_mode), info.st_size, info.st_mode,
                                                  info.st_mtime_ns)
    return found


def make_package(build, scratch):
    out = os.path.join(scratch, "out")
    result = run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out])
    check(result.returncode == 0, "cpack makes the package: " + result.stderr[-500:])
    debs = [name for name in os.listdir(out) if name.endswith(".deb")] if os.path.isdir(out) else []
    check(len(debs) == 1, "one package is made: %s" % debs)
    return os.path.join(out, debs[0]) if debs else None


def check_control(deb):
    fields = run(["dpkg-deb", "-f", deb, "Package", "Section", "Depends"]).stdout
    print(fields)
    check("Package: korokoro" in fields and "Section: games" in fields, "the package is korokoro, a game")
    for needed in ["libsdl2-2.0-0", "libfluidsynth3", "libpixman-1-0", "libqt6widgets6", "libc6",
                   "timgm6mb-soundfont", "fonts-ipafont-gothic", "qt6-qpa-plugins"]:
        check(needed in fields, "the package depends on " + needed)


def check_layout(root, app_id, build, source):
    shipped = [
        "usr/games/korokoro", "usr/games/korokoro-settings",
        "usr/share/games/korokoro/grp.dat", "usr/share/games/korokoro/messages.tbl",
        "usr/share/games/korokoro/se", "usr/share/games/korokoro/bgm",
        "usr/share/applications/%s.desktop" % app_id, "usr/share/metainfo/%s.metainfo.xml" % app_id,
        "usr/share/man/man6/korokoro.6.gz", "usr/share/man/man6/korokoro-settings.6.gz",
        "usr/share/doc/korokoro/copyright", "usr/share/doc/korokoro/changelog.gz",
    ] + ["usr/share/icons/hicolor/%dx%d/apps/korokoro.png" % (size, size) for size in (16, 24, 32, 48, 64, 128, 256)]
    for path in shipped:
        check(os.path.exists(os.path.join(root, path)), "the package holds " + path)
    paths = tree(root)
    for path in paths:
        name = os.path.basename(path)
        check(name not in ("autoplay", "setup", "savedata"), "the package does not hold " + path)
    # Nothing of this machine's build is kept: the programs find their data from where they lie.
    for path, (kind, *_rest) in paths.items():
        if kind != stat.S_IFREG:
            continue
        with open(os.path.join(root, path), "rb") as data:
            content = data.read()
        for folder in {build, source}:
            check(folder.encode() not in content, "%s holds no path of the build (%s)" % (path, folder))


def check_lintian(deb):
    """Lintian's errors and warnings fail; its notes for information (the hardening flags the project's build
    does not set, the data in an architecture's package) do not."""
    result = run(["lintian", "--fail-on", "error,warning", deb])
    check(result.returncode == 0, "lintian: " + result.stdout)


def check_validators(root, app_id):
    launcher = os.path.join(root, "usr/share/applications/%s.desktop" % app_id)
    result = run(["desktop-file-validate", launcher])
    check(result.returncode == 0 and not result.stdout.strip(), "desktop-file-validate: " + result.stdout)
    with open(launcher) as text:
        check("Exec=/usr/games/korokoro\n" in text.read(), "the launcher starts /usr/games/korokoro")
    metainfo = os.path.join(root, "usr/share/metainfo/%s.metainfo.xml" % app_id)
    result = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
    check(result.returncode == 0, "appstreamcli validate: " + result.stdout + result.stderr)


def play(root, scratch, autoplay):
    home = os.path.join(scratch, "home")
    elsewhere = os.path.join(scratch, "elsewhere")
    os.makedirs(home)
    os.makedirs(elsewhere)
    env = {key: value for key, value in os.environ.items() if key not in ("XDG_DATA_HOME", "DISPLAY")}
    env.update(HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    games = os.path.join(root, "usr/games")
    shutil.copy(autoplay, games)
    before = tree(root)
    for base, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(base, name)
            os.chmod(path, os.lstat(path).st_mode & ~0o222)

    result = run([os.path.join(games, "korokoro"), "--benchmark", "300"], cwd=elsewhere, env=env)
    check(result.returncode == 0 and "title lit" in result.stdout and "grp.dat" not in result.stderr,
          "the packaged game starts from another folder and shows its title: exit %d, %s %s" %
          (result.returncode, result.stdout.strip(), result.stderr.strip()[-300:]))

    # One person at level 0: the game saves as it enters the first round summary.
    keys = os.path.join(scratch, "one_person.keys")
    with open(keys, "w") as out:
        out.write("200 press SPACE\n260 press DOWN\n280 press SPACE\n400 press SPACE\n600 press SPACE\n"
                  "660 press SPACE\n")
    saved_state = os.path.join(scratch, "saved.json")
    result = run([os.path.join(games, "autoplay"), "--seed", "3", "--frames", "2100", "--timedemo", "--keys", keys,
                  "--entry-state", "20:" + saved_state], cwd=elsewhere, env=env)
    check(result.returncode == 0, "autoplay plays the packaged game: " + result.stderr[-300:])
    save = os.path.join(home, ".local/share/korokoro/savedata/save0.dat")
    check(os.path.isfile(save) and os.path.getsize(save) == 18423,
          "the save is in the user's data folder: %s" % os.listdir(home))

    continue_keys = os.path.join(scratch, "continue.keys")
    with open(continue_keys, "w") as out:
        out.write("200 press SPACE\n260 press SPACE\n")
    loaded_state = os.path.join(scratch, "loaded.json")
    result = run([os.path.join(games, "autoplay"), "--seed", "4", "--frames", "400", "--timedemo", "--keys",
                  continue_keys, "--entry-state", "20:" + loaded_state], cwd=elsewhere, env=env)
    check(result.returncode == 0 and os.path.exists(loaded_state) and os.path.exists(saved_state),
          "the continued game reaches the round summary: " + result.stderr[-300:])
    if os.path.exists(loaded_state) and os.path.exists(saved_state):
        with open(saved_state) as saved, open(loaded_state) as loaded:
            saved, loaded = json.load(saved), json.load(loaded)
        check(loaded["human_count"] == 1 and loaded["players"] == saved["players"],
              "continuing reads the save from the user's data folder (people %d, players %s)" %
              (loaded["human_count"], "the same" if loaded["players"] == saved["players"] else "differ"))
    for path, (_kind, _size, mode, _time) in before.items():
        os.chmod(os.path.join(root, path), mode)
    after = tree(root)
    check(after == before, "nothing under the unpacked package was written: %s" %
          sorted(path for path in after.keys() | before.keys() if after.get(path) != before.get(path)))


def main():
    build, source, app_id, autoplay = (os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3],
                                       sys.argv[4])
    with tempfile.TemporaryDirectory(prefix="korokoro-package-") as scratch:
        deb = make_package(build, scratch)
        if deb:
            check_control(deb)
            check_lintian(deb)
            root = os.path.join(scratch, "root")
            result = run(["dpkg-deb", "-x", deb, root])
            check(result.returncode == 0, "dpkg-deb -x: " + result.stderr)
            check_layout(root, app_id, build, source)
            check_validators(root, app_id)
            play(root, scratch, autoplay)
            for base, dirs, _ in os.walk(root):
                for name in dirs:
                    os.chmod(os.path.join(base, name), 0o755)  # so that the scratch folder can be removed
    print("package_test: %s" % ("passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

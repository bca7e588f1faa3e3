"""What the harness tests share: running autoplay from the game's folder and reading what it prints."""
import subprocess

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(game, *args, timeout=300):
    result = subprocess.run(["./autoplay", *args], cwd=game, capture_output=True, text=True, timeout=timeout)
    return result.returncode, result.stdout, result.stderr


def modes(output):
    """The modes of the --trace lines, in the order they were entered."""
    return [int(line.split()[3]) for line in output.splitlines() if line.startswith("frame ")]


def summary(output):
    """The last line's fields (frames=, mode=, exit=, …) as a dictionary."""
    return dict(field.split("=", 1) for field in output.splitlines()[-1].split())


def report(name):
    print("%s: %d passed, %d failed" % (name, 0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0

#!/usr/bin/python3
"""net_latency.py [BUILD_DIR] [FRAMES]: two machines on 127.0.0.1 play a level-0 game of computer players
at the game's own pace (autoplay --realtime, FRAMES logic frames, 1800 = 30 s by default), once directly
and once with the joiner behind tests/net/udp_relay.py holding every datagram 50 ms each way (2 ms of
jitter): 100 ms more round trip. For each machine it prints the logic frames a second achieved, the frames
that waited for the other machine, their total and longest wait, and the input delay the host chose from
the round trip it measured (all from autoplay's summary).
"""
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, "..", "..", "tests", "net")
sys.path.insert(0, TESTS)
from net_play import NetworkGame, computer_game_script, free_port, modes, summary  # noqa: E402

LINES = [("loopback", None), ("+100 ms round trip", (50, 2))]


def start_relay(delay_ms, jitter_ms, seconds, relays):
    """A command-line relay towards the host's port; returns the port it listens on."""
    def through(host_port):
        rng = random.Random(os.getpid())
        for _ in range(20):
            port = free_port(rng)
            relay = subprocess.Popen([sys.executable, os.path.join(TESTS, "udp_relay.py"), str(port), str(host_port),
                                      "--delay-ms", str(delay_ms), "--jitter-ms", str(jitter_ms),
                                      "--seconds", str(seconds)], stdout=subprocess.PIPE, text=True)
            try:
                relay.wait(0.3)  # it ends at once only when it could not take the port
            except subprocess.TimeoutExpired:
                relays.append(relay)
                return port
        raise RuntimeError("no port for the relay")
    return through


def measure(game, tmp, name, relay, frames):
    relays = []
    through = start_relay(*relay, seconds=frames / 60 + 120, relays=relays) if relay else None
    folder = os.path.join(tmp, name.replace(" ", "_"))
    os.mkdir(folder)
    try:
        with NetworkGame(game, folder, 2, frames, join_port=through, script=computer_game_script,
                         pace="--realtime") as net:
            codes = net.wait(timeout=frames / 60 + 300)
            outputs = [machine.stdout() for machine in net.machines]
    finally:
        for process in relays:
            process.terminate()
    relay_stats = relays[0].communicate(timeout=10)[0].strip() if relays else ""
    rows = []
    for machine, (code, output) in enumerate(zip(codes, outputs)):
        fields = summary(output) if output.strip() else {}
        seconds = float(fields.get("seconds", "0"))
        rows.append((name, "host" if machine == 0 else "joiner", code, int(fields.get("frames", 0)), seconds,
                     int(fields.get("waited_frames", 0)), float(fields.get("waited_ms", 0)),
                     float(fields.get("longest_wait_ms", 0)), fields.get("input_delay", "?")))
    same = len({tuple(modes(output)) for output in outputs}) == 1
    return rows, same, relay_stats


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build"))
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 1800
    game = os.path.join(build, "dist", "korokoro")
    os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    with tempfile.TemporaryDirectory() as tmp:
        print("%d frames at 60 a second, two machines, computer players" % frames)
        print("%-20s %-7s %4s %7s %8s %9s %9s %10s %11s %12s" % (
            "line", "machine", "exit", "frames", "seconds", "frames/s", "waited", "waited ms", "longest ms",
            "input delay"))
        for name, relay in LINES:
            rows, same, relay_stats = measure(game, tmp, name, relay, frames)
            for line, machine, code, ran, seconds, waited, waited_ms, longest, delay in rows:
                print("%-20s %-7s %4s %7d %8.2f %9.1f %9d %10.0f %11.0f %12s" % (
                    line, machine, code, ran, seconds, ran / seconds if seconds else 0, waited, waited_ms, longest,
                    delay))
            print("%-20s both machines entered the same modes: %s%s" % (
                "", "yes" if same else "NO", "; relay: " + relay_stats if relay_stats else ""))


if __name__ == "__main__":
    main()

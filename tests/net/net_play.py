"""What the network game tests share: a folder of its own for each machine, key scripts in which each
machine's person joins and plays, free ports on the loopback address, and the machines themselves, each a
separate autoplay process, killed when a test fails or runs out of time.

Every address here is 127.0.0.1.
"""
import json
import os
import random
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "autoplay"))
from harness import check, modes, report, summary  # noqa: E402,F401  (the tests take them from here)
# A folder beside the game's files with a save folder of its own, so that the saves (and desync reports)
# of the machines do not meet.
from save_continue_test import game_folder  # noqa: E402

LOOPBACK = "127.0.0.1"
CONFIRM = "SPACE"
PLAY_KEYS = ["SPACE", "RETURN", "UP", "DOWN", "LEFT", "RIGHT"]  # the keyboard's first player only
FIRST_JOIN, JOIN_SPACING = 700, 300  # the colour roulette shows from about frame 540
EXIT_DESYNC = 4
# Modes of a game's end: game over, closing picture.
GAME_OVER, CLOSING_PICTURE = 54, 37
JOINING_SECONDS = 0.5  # from a joiner's socket to its place in the host's lobby, with time to spare


def join_frame(machine):
    return FIRST_JOIN + JOIN_SPACING * machine


def title_menu(people):
    """The host's choice of a level-0 game for `people` people (none: 0) on the title menu."""
    events = [(200, "press SPACE"), (260, "press DOWN"), (340, "press SPACE")]
    if people == 0:
        events.append((420, "press UP"))
    else:
        events += [(420 + 20 * i, "press DOWN") for i in range(people - 1)]
    return events + [(500, "press SPACE")]


def script_text(events, frames):
    events.sort(key=lambda event: event[0])
    return "".join("%d %s\n" % event for event in events if event[0] < frames)


def computer_game_script(machine, machines, frames, seed):
    """The host opens a level-0 game of computer players; nobody presses anything else."""
    return script_text(title_menu(0) if machine == 0 else [], frames)


def people_script(machine, machines, frames, seed):
    """Machine `machine`'s script. The host opens a level-0 game for one person a machine; each machine's
    person joins the roulette at a frame of its own, looks through the characters and takes one; once
    everybody has joined, every person presses its own keys at random (never Escape)."""
    rng = random.Random(seed * 10 + machine)
    events = title_menu(machines) if machine == 0 else []
    joined = join_frame(machine)
    events.append((joined, "press %s" % CONFIRM))
    events += [(joined + 40 + 20 * i, "press %s" % rng.choice(["LEFT", "RIGHT"])) for i in range(rng.randrange(4))]
    events.append((joined + 160, "press %s" % CONFIRM))
    frame = join_frame(machines) + 100
    while frame < frames:
        key = rng.choice(PLAY_KEYS)
        if rng.random() < 0.5:
            events.append((frame, "press %s" % key))
        else:
            events += [(frame, "down %s" % key), (frame + rng.randint(1, 120), "up %s" % key)]
        frame += rng.randint(2, 60)
    return script_text(events, frames)


def port_is_free(port):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.bind((LOOPBACK, port))
        except OSError:
            return False
    return True


def free_port(rng):
    """A port nobody holds, from a range that differs between processes, so that tests run side by side
    (or again while an old run's ports linger) rarely meet."""
    while True:
        port = rng.randrange(20000, 60000)
        if port_is_free(port):
            return port


class Machine:
    """One autoplay process of a network game, playing in its own folder and writing its output to files
    there (a long trace through a pipe could block it)."""

    def __init__(self, folder, args):
        self.folder = folder
        self.out = open(os.path.join(folder, "out.txt"), "w")
        self.err = open(os.path.join(folder, "err.txt"), "w")
        self.process = subprocess.Popen(["./autoplay", *args], cwd=folder, stdout=self.out, stderr=self.err,
                                        stdin=subprocess.DEVNULL)

    def stdout(self):
        with open(os.path.join(self.folder, "out.txt")) as text:
            return text.read()

    def stderr(self):
        with open(os.path.join(self.folder, "err.txt")) as text:
            return text.read()

    def state(self, name):
        path = os.path.join(self.folder, name)
        return open(path).read() if os.path.exists(path) else None

    def holds_udp_socket(self):
        """Whether the process has opened its network socket (a joiner connects right after)."""
        fds = os.path.join("/proc", str(self.process.pid), "fd")
        try:
            inodes = {os.readlink(os.path.join(fds, fd))[len("socket:["):-1] for fd in os.listdir(fds)}
        except OSError:
            return False
        with open("/proc/net/udp") as table:
            return any(line.split()[9] in inodes for line in table.readlines()[1:])

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.out.close()
        self.err.close()


class NetworkGame:
    """The machines of one game: `with NetworkGame(...) as game:` starts them and kills whatever is still
    running when the block is left, however it is left."""

    def __init__(self, game, parent, machines, frames, seed=1, extra=None, join_port=None, options=None,
                 script=people_script, pace="--timedemo"):
        """`extra` maps a machine to more autoplay options; `join_port`, given the host's port, gives the
        port a joiner connects to (a relay's, say); `options` are every machine's further options;
        `script` makes a machine's key script; `pace` is --timedemo or --realtime."""
        self.game, self.parent, self.count, self.frames, self.seed = game, parent, machines, frames, seed
        self.script, self.pace = script, pace
        self.extra = extra or {}
        self.join_port = join_port or (lambda port: port)
        self.options = options or []
        self.machines = []
        self.port = None

    def _args(self, machine, folder):
        keys = os.path.join(folder, "play.keys")
        with open(keys, "w") as script:
            script.write(self.script(machine, self.count, self.frames, self.seed))
        return ["--frames", str(self.frames), "--keys", keys, self.pace, "--trace",
                "--state", "%d:final.json" % (self.frames - 1),
                "--entry-state", "%d:closing.json" % CLOSING_PICTURE, *self.options, *self.extra.get(machine, [])]

    def _start_host(self, rng):
        """Starts the host on a free port, again on another one when the port was taken meanwhile; returns
        once the host holds its port."""
        for attempt in range(20):
            folder = game_folder(self.game, self.parent, "host%d" % attempt)
            port = free_port(rng)
            host = Machine(folder, ["--host", str(port), "--machines", str(self.count), "--seed", str(self.seed),
                                    *self._args(0, folder)])
            while host.process.poll() is None and port_is_free(port):
                time.sleep(0.02)
            if host.process.poll() is None:
                self.port = port
                return host
            host.kill()
            if "cannot start" not in host.stderr():
                raise RuntimeError("the host did not start: %s" % host.stderr())
        raise RuntimeError("no free port for the host")

    def __enter__(self):
        rng = random.Random(os.getpid() * 7919 + int(time.time() * 1000))
        try:
            self.machines.append(self._start_host(rng))
            # The host numbers the joiners in the order they come, so each one is let in alone: the next
            # starts once the last has had its socket for a while.
            for machine in range(1, self.count):
                folder = game_folder(self.game, self.parent, "joiner%d" % machine)
                joiner = Machine(folder, ["--join", "%s:%d" % (LOOPBACK, self.join_port(self.port)),
                                          *self._args(machine, folder)])
                self.machines.append(joiner)
                ends = time.monotonic() + 60
                while not joiner.holds_udp_socket() and joiner.process.poll() is None and time.monotonic() < ends:
                    time.sleep(0.02)
                time.sleep(JOINING_SECONDS)
        except BaseException:
            self.kill_all()
            raise
        return self

    def __exit__(self, *_):
        self.kill_all()

    def kill_all(self):
        for machine in self.machines:
            machine.kill()

    def wait(self, timeout):
        """Waits for every machine to end; kills them all once `timeout` seconds have passed. Returns the
        exit codes (None for a machine that had to be killed)."""
        ends = time.monotonic() + timeout
        for machine in self.machines:
            try:
                machine.process.wait(max(0.0, ends - time.monotonic()))
            except subprocess.TimeoutExpired:
                break
        codes = [machine.process.poll() for machine in self.machines]
        self.kill_all()
        return codes

    def wait_for_state(self, machine, name, timeout):
        """Waits until `machine` has written the state file `name` (its trace, buffered, tells nothing
        while it runs); False when the machine ends or time runs out first."""
        ends = time.monotonic() + timeout
        while time.monotonic() < ends:
            if self.machines[machine].state(name) is not None:
                return True
            if self.machines[machine].process.poll() is not None:
                return False
            time.sleep(0.05)
        return False


def humans(state_text):
    return [player["human"] for player in json.loads(state_text)["players"]]

#!/usr/bin/python3
"""A UDP relay on the loopback address that delays every datagram, so that a network game can be played
over a slow and uneven line: each datagram waits a base delay plus a random jitter before it goes on, and
datagrams sent close together overtake each other when the jitter is larger than the gap between them.

Clients send to 127.0.0.1:LISTEN; each client gets an upstream socket of its own towards 127.0.0.1:TARGET,
so that the target's replies find their way back to the client that caused them. The relay never holds
more than a given number of datagrams (one arriving beyond that is dropped and counted: the game's
transport sends again what it misses) and stops after a given number of seconds. It binds and sends only
on 127.0.0.1.

Usage: udp_relay.py LISTEN_PORT TARGET_PORT [--delay-ms MS] [--jitter-ms MS] [--seconds S] [--max-held N]
       [--seed N]
As a module: UdpRelay(listen_port, target_port, ...).start() runs it on a thread; stop() ends it and
stats() gives the datagrams forwarded, reordered and dropped.
"""
import argparse
import heapq
import itertools
import random
import selectors
import signal
import socket
import threading
import time

LOOPBACK = "127.0.0.1"
LARGEST_DATAGRAM = 65535


class UdpRelay:
    def __init__(self, listen_port, target_port, delay_ms=40.0, jitter_ms=0.0, seconds=60.0, max_held=4096,
                 seed=1):
        self.target = (LOOPBACK, target_port)
        self.delay = delay_ms / 1000.0
        self.jitter = jitter_ms / 1000.0
        self.seconds = seconds
        self.max_held = max_held
        self.random = random.Random(seed)
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.listener.bind((LOOPBACK, listen_port))  # raises OSError when the port is taken
        self.listener.setblocking(False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.listener, selectors.EVENT_READ, None)
        self.upstream = {}  # client address -> its socket towards the target
        self.held = []  # heap of (due time, arrival number, flow, sequence number, socket, address, bytes)
        self.arrivals = itertools.count()
        self.sent_in_flow = {}  # flow -> sequence numbers given so far
        self.delivered_in_flow = {}  # flow -> the highest sequence number delivered so far
        self.forwarded = self.reordered = self.dropped = 0
        self.stopping = threading.Event()
        self.thread = None

    # One flow per client and direction: reordering is counted within a flow, as the receiver sees it.
    def _hold(self, data, flow, sock, address, now):
        if len(self.held) >= self.max_held:
            self.dropped += 1
            return
        sequence = self.sent_in_flow.get(flow, 0)
        self.sent_in_flow[flow] = sequence + 1
        due = now + self.delay + self.random.uniform(0.0, self.jitter)
        heapq.heappush(self.held, (due, next(self.arrivals), flow, sequence, sock, address, data))

    def _upstream_of(self, client):
        sock = self.upstream.get(client)
        if sock is None:
            sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            sock.bind((LOOPBACK, 0))
            sock.setblocking(False)
            self.selector.register(sock, selectors.EVENT_READ, client)
            self.upstream[client] = sock
        return sock

    def _receive(self, sock, client, now):
        while True:
            try:
                data, source = sock.recvfrom(LARGEST_DATAGRAM)
            except (BlockingIOError, ConnectionRefusedError):
                return
            if client is None:  # from a client, towards the target
                self._hold(data, (source, "up"), self._upstream_of(source), self.target, now)
            elif source == self.target:  # the target's reply, back to its client
                self._hold(data, (client, "down"), self.listener, client, now)

    def _deliver_due(self, now):
        while self.held and self.held[0][0] <= now:
            _, _, flow, sequence, sock, address, data = heapq.heappop(self.held)
            if sequence < self.delivered_in_flow.get(flow, -1):
                self.reordered += 1
            else:
                self.delivered_in_flow[flow] = sequence
            try:
                sock.sendto(data, address)
                self.forwarded += 1
            except OSError:
                pass  # nobody listens there (any more): the datagram is lost, as on a real line

    def run(self):
        ends = time.monotonic() + self.seconds
        try:
            while not self.stopping.is_set():
                now = time.monotonic()
                if now >= ends:
                    break
                wait = min(ends - now, 0.05)
                if self.held:
                    wait = max(0.0, min(wait, self.held[0][0] - now))
                for key, _ in self.selector.select(wait):
                    self._receive(key.fileobj, key.data, time.monotonic())
                self._deliver_due(time.monotonic())
        finally:
            for sock in [self.listener, *self.upstream.values()]:
                self.selector.unregister(sock)
                sock.close()
            self.selector.close()

    def start(self):
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()
        return self

    def stop(self):
        self.stopping.set()
        if self.thread is not None:
            self.thread.join()

    def stats(self):
        return {"forwarded": self.forwarded, "reordered": self.reordered, "dropped": self.dropped,
                "clients": len(self.upstream)}


def main():
    parser = argparse.ArgumentParser(description="Delays the datagrams between 127.0.0.1 ports.")
    parser.add_argument("listen_port", type=int)
    parser.add_argument("target_port", type=int)
    parser.add_argument("--delay-ms", type=float, default=40.0, help="every datagram's delay (40)")
    parser.add_argument("--jitter-ms", type=float, default=0.0, help="a random extra delay up to this (0)")
    parser.add_argument("--seconds", type=float, default=60.0, help="stop after this long (60)")
    parser.add_argument("--max-held", type=int, default=4096, help="datagrams held at most (4096)")
    parser.add_argument("--seed", type=int, default=1, help="the jitter's random seed (1)")
    args = parser.parse_args()
    relay = UdpRelay(args.listen_port, args.target_port, args.delay_ms, args.jitter_ms, args.seconds,
                     args.max_held, args.seed)
    signal.signal(signal.SIGTERM, lambda *_: relay.stopping.set())
    try:
        relay.run()
    except KeyboardInterrupt:
        pass
    print(" ".join("%s=%d" % item for item in relay.stats().items()), flush=True)


if __name__ == "__main__":
    main()

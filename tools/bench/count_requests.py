#!/usr/bin/env python3
"""Counts the X requests that clients send, as a proxy between them and an
X server:

    count_requests.py LISTEN-DISPLAY SERVER-DISPLAY REPORT-FILE

Clients that connect to LISTEN-DISPLAY (":NN", a local socket) reach
SERVER-DISPLAY; on SIGUSR1 the proxy writes the number of requests each
connection has sent so far, one "connection requests" line each, to
REPORT-FILE. Only the length field of each request is read (with the
BIG-REQUESTS form), so any extension passes through; file descriptors sent
with the data (shared memory) are passed on."""
import array
import os
import selectors
import signal
import socket
import struct
import sys

listen_display, server_display, report = sys.argv[1], sys.argv[2], sys.argv[3]
path = f"/tmp/.X11-unix/X{listen_display.lstrip(':')}"
server_path = f"/tmp/.X11-unix/X{server_display.lstrip(':')}"
if os.path.exists(path):
    sys.exit(f"count_requests: {path} exists")
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
listener.listen(16)
selector = selectors.DefaultSelector()
selector.register(listener, selectors.EVENT_READ, None)


class Connection:
    count = 0

    def __init__(self, number, client, server):
        self.number, self.client, self.server = number, client, server
        self.buffer = b""
        self.setup_done = False
        self.requests = 0
        self.order = "<"

    def parse(self):
        """Counts the whole requests in the buffer and drops them."""
        data = self.buffer
        at = 0
        if not self.setup_done:
            if len(data) < 12:
                return
            self.order = "<" if data[0:1] == b"l" else ">"
            name_length, data_length = struct.unpack(self.order + "HH", data[6:10])
            size = 12 + (name_length + 3) // 4 * 4 + (data_length + 3) // 4 * 4
            if len(data) < size:
                return
            at = size
            self.setup_done = True
        while len(data) - at >= 4:
            length = struct.unpack(self.order + "H", data[at + 2:at + 4])[0]
            if length == 0:  # BIG-REQUESTS: the length follows as 32 bits
                if len(data) - at < 8:
                    break
                length = struct.unpack(self.order + "I", data[at + 4:at + 8])[0]
            size = length * 4
            if size == 0 or len(data) - at < size:
                break
            at += size
            self.requests += 1
        self.buffer = data[at:]


connections = []
peers = {}


def write_report(*_):
    with open(report + ".part", "w") as out:
        for connection in connections:
            out.write(f"{connection.number} {connection.requests}\n")
    os.replace(report + ".part", report)


signal.signal(signal.SIGUSR1, write_report)
signal.signal(signal.SIGTERM, lambda *_: (os.unlink(path), sys.exit(0)))

while True:
    try:
        events = selector.select()
    except InterruptedError:
        continue
    for key, _ in events:
        if key.fileobj is listener:
            client, _ = listener.accept()
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(server_path)
            connection = Connection(len(connections) + 1, client, server)
            connections.append(connection)
            peers[client] = (server, connection)
            peers[server] = (client, None)
            selector.register(client, selectors.EVENT_READ, None)
            selector.register(server, selectors.EVENT_READ, None)
            continue
        source = key.fileobj
        other, connection = peers[source]
        fds = []
        try:
            # File descriptors passed along the data (shared memory) go on too.
            data, ancillary, _, _ = source.recvmsg(65536, socket.CMSG_SPACE(64 * 4))
            for level, kind, payload in ancillary:
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    fds += array.array("i", payload[: len(payload) // 4 * 4])
        except OSError:
            data = b""
        if not data:
            for s in (source, other):
                selector.unregister(s)
                s.close()
                peers.pop(s, None)
            continue
        if fds:
            sent = other.sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))])
            if sent < len(data):
                other.sendall(data[sent:])
            for fd in fds:
                os.close(fd)
        else:
            other.sendall(data)
        if connection is not None:
            connection.buffer += data
            connection.parse()

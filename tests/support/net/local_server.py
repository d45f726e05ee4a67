#!/usr/bin/env python3
"""The local server the network tests talk to: HTTP/1.1 on 127.0.0.1 (or the --host address),
and HTTPS on a second port when given a certificate. Its first output line names its ports:
"http=PORT https=PORT" (https=0 without a certificate). Standard library only.

    local_server.py [--tls CERT KEY] [--log FILE] [--root DIR] [--hold PREFIX N FILE] [--host ::1]
    local_server.py certs DIR      # makes the test certificates (see make_certs)

Each request is answered by the route its path starts with (ROUTES below); a new mode adds one
route. The request log gets one line per request: method, path, Range, Cookie, body length and the
connections in flight, separated by TABs.

--hold PREFIX N FILE cuts downloads off half-way, as a client killed meanwhile would have them:
while FILE exists, the /files/ requests for names under PREFIX past the first N get their headers
and half their body, then the connection sends nothing more until FILE is gone.

/ws is a WebSocket endpoint (see route_websocket); its events go to the log file's name followed by
".ws", one line each, TAB-separated: "OPEN" and the offered protocols, "FRAME" with the opcode, the
FIN bit and the payload length of each frame it receives (and a close frame's status), "END" when
the connection is over. Over TLS, an "END" after the client's close frame names how the client
ended the connection: "close_notify" (its TLS close), "no close_notify" (a TCP close or reset
without one), or "open" (nothing within 30 seconds).
"""
import argparse
import base64
import select
import gzip
import hashlib
import os
import struct
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class State:
    log_path = None
    root = "."
    lock = threading.Lock()
    in_flight = 0
    # --hold: the names' prefix, how many are served whole, the file whose presence holds the rest.
    hold_prefix = None
    hold_after = 0
    hold_while = None
    hold_count = 0


def held(name):
    """Whether the file request for NAME is one --hold cuts in half; counts the prefix's requests.
    Once the hold's file is gone, every file is served whole."""
    if State.hold_prefix is None or not urllib.parse.unquote(name).startswith(State.hold_prefix) \
            or not os.path.exists(State.hold_while):
        return False
    with State.lock:
        State.hold_count += 1
        return State.hold_count > State.hold_after


def query(handler):
    return urllib.parse.parse_qs(urllib.parse.urlsplit(handler.path).query, keep_blank_values=True)


def first(values, name, default=""):
    return values.get(name, [default])[0]


def reply(handler, code, body=b"", reason=None, headers=(), content_type="text/plain"):
    handler.send_response(code, reason)
    handler.send_header("Content-Type", content_type)
    for name, value in headers:
        handler.send_header(name, value)
    handler.send_header("Content-Length", str(len(body)))
    handler.end_headers()
    if handler.command != "HEAD":
        handler.wfile.write(body)


def route_status(handler, body):
    """/status/CODE?reason=R&body=B&header=Name:Value... a status of the test's choosing."""
    q = query(handler)
    code = int(urllib.parse.urlsplit(handler.path).path.split("/")[2])
    headers = [tuple(h.split(":", 1)) for h in q.get("header", [])]
    reason = q["reason"][0] if "reason" in q else None
    content_type = first(q, "type", "text/plain")
    reply(handler, code, first(q, "body").encode("latin-1"), reason, headers, content_type)


def route_echo(handler, body):
    """/echo: the method, the request's header lines as received, an empty line, the body."""
    text = handler.command + "\n" + "".join(
        "%s: %s\n" % (name, value) for name, value in handler.headers.items()) + "\n"
    reply(handler, 200, text.encode("latin-1") + body)


def route_redirect(handler, body):
    """/redirect?to=URL[&code=302], or /redirect/chain/N: N hops, then /status/200."""
    path = urllib.parse.urlsplit(handler.path).path
    q = query(handler)
    if path.startswith("/redirect/chain/"):
        left = int(path.rsplit("/", 1)[1])
        target = "/redirect/chain/%d" % (left - 1) if left > 1 else "/status/200?body=end"
    else:
        target = first(q, "to")
    reply(handler, int(first(q, "code", "302")), b"redirect body", None, [("Location", target)])


def route_set_cookie(handler, body):
    """/set-cookie?c=name=value;attributes...: one Set-Cookie header per c."""
    cookies = query(handler).get("c", [])
    reply(handler, 200, b"set", None, [("Set-Cookie", c) for c in cookies])


def route_cookies(handler, body):
    """/cookies: the request's Cookie header as the body."""
    reply(handler, 200, (handler.headers.get("Cookie") or "").encode("latin-1"))


def route_slow(handler, body):
    """/slow?ms=N&body=B: the reply after N milliseconds."""
    q = query(handler)
    time.sleep(int(first(q, "ms", "500")) / 1000.0)
    reply(handler, 200, first(q, "body", "slow").encode("latin-1"))


def route_stall(handler, body):
    """/stall: the headers, promising a body that never comes."""
    handler.send_response(200)
    handler.send_header("Content-Length", "100")
    handler.end_headers()
    handler.wfile.flush()
    time.sleep(30)
    handler.close_connection = True


def client_gone(handler, seconds):
    """Waits up to SECONDS for the client; true once it has closed the connection."""
    try:
        readable, _, _ = select.select([handler.connection], [], [], seconds)
        return bool(readable) and handler.connection.recv(1, socket.MSG_PEEK) == b""
    except (OSError, ValueError):
        return True


def route_hang(handler, body):
    """/hang: the headers, promising a body that never comes, until the client goes away."""
    handler.send_response(200)
    handler.send_header("Content-Length", "100")
    handler.end_headers()
    handler.wfile.flush()
    while not client_gone(handler, 1.0):
        pass
    handler.close_connection = True


def route_cut(handler, body):
    """/cut?length=L&send=N: a Content-Length of L, then N bytes and the connection closed."""
    q = query(handler)
    handler.send_response(200)
    handler.send_header("Content-Length", first(q, "length", "100"))
    handler.end_headers()
    handler.wfile.write(b"x" * int(first(q, "send", "10")))
    handler.close_connection = True


def route_raw(handler, body):
    """/raw?text=T: the text as the whole reply, then the connection closed."""
    handler.wfile.write(first(query(handler), "text").encode("latin-1"))
    handler.close_connection = True


def route_http10(handler, body):
    """/http10: a reply in HTTP/1.0."""
    handler.protocol_version = "HTTP/1.0"
    reply(handler, 200, b"old")


def route_big(handler, body):
    """/big?size=N&pause=MS: N bytes, sent as fast as the socket takes them, MS milliseconds after
    the headers."""
    q = query(handler)
    size = int(first(q, "size", "0"))
    handler.send_response(200)
    handler.send_header("Content-Length", str(size))
    handler.end_headers()
    handler.wfile.flush()
    time.sleep(int(first(q, "pause", "0")) / 1000.0)
    block = b"k" * (1 << 20)
    while size > 0:
        handler.wfile.write(block[:min(size, len(block))])
        size -= len(block)


def route_chunked(handler, body):
    """/chunked?size=N: N bytes in chunks, without a length."""
    size = int(first(query(handler), "size", "1000"))
    handler.send_response(200)
    handler.send_header("Transfer-Encoding", "chunked")
    handler.end_headers()
    while size > 0:
        piece = min(size, 4096)
        handler.wfile.write(b"%x\r\n" % piece + b"c" * piece + b"\r\n")
        size -= piece
    handler.wfile.write(b"0\r\n\r\n")


def root_file(name):
    """The file NAME names below the root folder (subfolders allowed), or None for a name that
    would leave it."""
    parts = urllib.parse.unquote(name).split("/")
    if any(part in ("", ".", "..") or "\\" in part or "\0" in part for part in parts):
        return None
    return os.path.join(State.root, *parts)


def route_drip(handler, body):
    """/drip?size=N&ms=T: N bytes with their length, sent a few at a time over T milliseconds."""
    q = query(handler)
    size, span = int(first(q, "size", "100")), int(first(q, "ms", "1000")) / 1000.0
    handler.send_response(200)
    handler.send_header("Content-Length", str(size))
    handler.end_headers()
    pieces = 10
    for i in range(pieces):
        handler.wfile.write(b"d" * (size * (i + 1) // pieces - size * i // pieces))
        handler.wfile.flush()
        time.sleep(span / pieces)


def route_gzip_bomb(handler, body):
    """/gzip-bomb?size=N: N zero bytes gzip-compressed as they are sent, in chunks, with
    Content-Encoding gzip: a body a thousand times larger decoded than on the wire."""
    size = int(first(query(handler), "size", "0"))
    handler.send_response(200)
    handler.send_header("Content-Encoding", "gzip")
    handler.send_header("Transfer-Encoding", "chunked")
    handler.end_headers()
    compressor = zlib.compressobj(9, zlib.DEFLATED, 31)
    block = b"\0" * (1 << 20)

    def chunk(data):
        if data:
            handler.wfile.write(b"%x\r\n" % len(data) + data + b"\r\n")

    while size > 0:
        chunk(compressor.compress(block[:min(size, len(block))]))
        size -= len(block)
    chunk(compressor.flush())
    handler.wfile.write(b"0\r\n\r\n")


def route_gzip(handler, body):
    """/gzip?body=B: B compressed with gzip, as Content-Encoding says."""
    reply(handler, 200, gzip.compress(first(query(handler), "body").encode("latin-1")), None,
          [("Content-Encoding", "gzip")])


def serve_file(handler, name, ranges):
    """A file of the root folder. Query: ms=N waits N milliseconds first; cut=N sends only the
    first N bytes of the body its headers announce, then closes the connection."""
    q = query(handler)
    time.sleep(int(first(q, "ms", "0")) / 1000.0)
    path = root_file(name)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except (OSError, TypeError):
        return reply(handler, 404, b"no such file")
    code, headers, body = 200, [], data
    wanted = handler.headers.get("Range")
    if ranges and wanted and wanted.startswith("bytes="):
        start_text, _, end_text = wanted[6:].partition("-")
        start = int(start_text or 0)
        end = int(end_text) if end_text else len(data) - 1
        if start >= len(data):
            return reply(handler, 416, b"", None, [("Content-Range", "bytes */%d" % len(data))])
        end = min(end, len(data) - 1)
        code, body = 206, data[start:end + 1]
        headers = [("Content-Range", "bytes %d-%d/%d" % (start, end, len(data)))]
    if held(name):
        handler.send_response(code)
        for header in headers:
            handler.send_header(*header)
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        handler.wfile.write(body[:len(body) // 2])
        handler.wfile.flush()
        while os.path.exists(State.hold_while) and not client_gone(handler, 0.05):
            pass
        handler.close_connection = True
        return
    if "cut" in q:
        handler.send_response(code)
        for header in headers:
            handler.send_header(*header)
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        if handler.command != "HEAD":
            handler.wfile.write(body[:int(first(q, "cut"))])
        handler.close_connection = True
        return
    reply(handler, code, body, None, headers, "application/octet-stream")


def route_files(handler, body):
    """/files/NAME: a file of the root folder (NAME may hold subfolders), honouring byte ranges
    (206 with Content-Range)."""
    serve_file(handler, urllib.parse.urlsplit(handler.path).path[len("/files/"):], True)


def route_files_no_ranges(handler, body):
    """/files-no-ranges/NAME: the same file, whole, whatever range was asked for."""
    serve_file(handler, urllib.parse.urlsplit(handler.path).path[len("/files-no-ranges/"):], False)


def route_json(handler, body):
    """/data.json: a little JSON text."""
    reply(handler, 200, b'{"answer": 42}', None, [], "application/json")


WS_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def ws_log(*fields):
    if State.log_path:
        with State.lock, open(State.log_path + ".ws", "a") as log:
            log.write("\t".join(str(f) for f in fields) + "\n")


def ws_frame(opcode, payload, fin=True, masked=False):
    """One frame as a server sends it: unmasked unless asked otherwise."""
    head = bytes([(0x80 if fin else 0) | opcode])
    mask_bit = 0x80 if masked else 0
    n = len(payload)
    if n < 126:
        head += bytes([mask_bit | n])
    elif n < 65536:
        head += bytes([mask_bit | 126]) + struct.pack("!H", n)
    else:
        head += bytes([mask_bit | 127]) + struct.pack("!Q", n)
    if masked:
        key = b"\x01\x02\x03\x04"
        payload = bytes(b ^ key[i % 4] for i, b in enumerate(payload))
        head += key
    return head + payload


def ws_read_exact(stream, n):
    data = b""
    while len(data) < n:
        chunk = stream.read(n - len(data))
        if not chunk:
            raise ConnectionResetError()
        data += chunk
    return data


def ws_read_frame(stream):
    b0, b1 = ws_read_exact(stream, 2)
    n = b1 & 0x7F
    if n == 126:
        n = struct.unpack("!H", ws_read_exact(stream, 2))[0]
    elif n == 127:
        n = struct.unpack("!Q", ws_read_exact(stream, 8))[0]
    key = ws_read_exact(stream, 4) if b1 & 0x80 else b"\0\0\0\0"
    payload = bytearray(ws_read_exact(stream, n))
    for i in range(n):
        payload[i] ^= key[i % 4]
    return b0 & 0x0F, bool(b0 & 0x80), bytes(payload)


def ws_greeting(out, q):
    """What the query asks the server to send as soon as the connection opens; on a thread of its
    own, so that what the client sends meanwhile is read and logged."""
    if "text" in q:
        out.write(ws_frame(1, first(q, "text").encode("utf-8")))
    if "binary" in q:
        out.write(ws_frame(2, bytes.fromhex(first(q, "binary"))))
    if "push" in q:
        size = int(first(q, "pushsize", "0"))
        out.write(b"".join(ws_frame(1, (("m%d" % i).ljust(size, "x")).encode())
                           for i in range(int(first(q, "push")))))
    if "pushbinary" in q:
        size = int(first(q, "pushsize", "0"))
        for i in range(int(first(q, "pushbinary"))):
            out.write(ws_frame(2, bytes([i % 256]) * size))
    if "fragments" in q:
        out.write(ws_frame(1, b"alpha-", fin=False) + ws_frame(0, b"beta-", fin=False)
                  + ws_frame(0, b"gamma"))
    if "size" in q:
        size = int(first(q, "size"))
        out.write(ws_frame(2, b"")[:1] + bytes([127]) + struct.pack("!Q", size))
        block = b"z" * (1 << 20)
        while size > 0:
            out.write(block[:min(size, len(block))])
            size -= len(block)
    if "pings" in q:
        ping = ws_frame(9, b"p" * 125)
        for _ in range(int(first(q, "pings")) // 1000):
            out.write(ping * 1000)
        out.write(ws_frame(1, b"after pings"))
    bad = first(q, "bad")
    if bad == "opcode":
        out.write(bytes([0x83, 3]) + b"bad")
    elif bad == "reserved":
        out.write(bytes([0xC1, 3]) + b"bad")
    elif bad == "masked":
        out.write(ws_frame(1, b"masked", masked=True))
    elif bad == "utf8":
        out.write(ws_frame(1, b"ok\xff\xfe"))
    elif bad == "reason":
        out.write(ws_frame(8, struct.pack("!H", 1000) + b"bye\xff"))
    if "close" in q:
        out.write(ws_frame(8, struct.pack("!H", int(first(q, "close")))))
        # A server that goes on after its close frame.
        for i in range(int(first(q, "after", "0"))):
            out.write(ws_frame(1, b"after close"))
    out.flush()


class LockedWriter:
    """The connection's output, shared by the greeting and the echo: one frame at a time."""

    def __init__(self, stream):
        self.stream = stream
        self.lock = threading.Lock()

    def write(self, data):
        with self.lock:
            self.stream.write(data)

    def flush(self):
        with self.lock:
            self.stream.flush()


def tls_ending(connection):
    """How a TLS client ends the connection once it has sent its close frame; whatever else it
    sends is read past."""
    connection.settimeout(30)
    # A TCP close without the TLS close raises an error rather than reading as the end.
    connection.suppress_ragged_eofs = False
    try:
        while connection.recv(4096):
            pass
        return "close_notify"
    except (ssl.SSLEOFError, ConnectionResetError):
        return "no close_notify"
    except socket.timeout:
        return "open"
    except (OSError, ssl.SSLError) as error:
        return "failed: %s" % error


def route_websocket(handler, body):
    """/ws?...: a WebSocket that echoes every whole message with its kind and answers a close.
    On opening it first sends what the query asks: text=T, binary=HEX, push=N (N text messages
    "m0", "m1", ..., padded with x to pushsize), pushbinary=N (N binary messages of pushsize bytes,
    each all the byte of its index), fragments (one text "alpha-beta-gamma" in three fragments),
    size=N (one binary frame of N bytes), pings=N (N pings of 125 bytes, then the text
    "after pings"), bad=opcode|reserved|masked|utf8|reason (a frame no server may send; reason: a
    close frame whose reason is not UTF-8),
    close=CODE (a close frame with that status; after=N then N text frames more). The opening
    answer is as a server must give it unless answer=status (status 1010), answer=accept (a wrong
    accept field), answer=endless (fields without end) or answer=trickle (a byte at a time). The
    Host and Origin fields are logged as "FIELDS". With mute the server then reads and answers
    nothing until the client hangs up."""
    key = handler.headers.get("Sec-WebSocket-Key")
    if not key or (handler.headers.get("Upgrade") or "").lower() != "websocket":
        return reply(handler, 400, b"not a websocket request")
    offered = handler.headers.get("Sec-WebSocket-Protocol") or ""
    accept = base64.b64encode(hashlib.sha1((key + WS_GUID).encode()).digest()).decode()
    answer = first(query(handler), "answer")
    # Logged before the client can know it is open.
    ws_log("OPEN", offered)
    ws_log("FIELDS", handler.headers.get("Host") or "", handler.headers.get("Origin") or "")
    lines = ["HTTP/1.1 %s Switching Protocols" % ("1010" if answer == "status" else "101"),
             "Upgrade: websocket", "Connection: Upgrade",
             "Sec-WebSocket-Accept: " + ("AAAA" if answer == "accept" else accept)]
    if offered:
        lines.append("Sec-WebSocket-Protocol: " + offered.split(",")[0].strip())
    text = ("\r\n".join(lines) + "\r\n\r\n").encode()
    try:
        if answer == "endless":
            # Fields without end, up to a bound of the server's own.
            handler.wfile.write(text[:-2])
            for _ in range(1024):
                handler.wfile.write(b"X-Filler: " + b"x" * 1000 + b"\r\n")
        elif answer == "trickle":
            for i in range(len(text)):
                handler.wfile.write(text[i:i + 1])
                handler.wfile.flush()
                time.sleep(0.002)
        else:
            handler.wfile.write(text)
        handler.wfile.flush()
    except (ConnectionError, OSError, ssl.SSLError):
        ws_log("END")
        return
    handler.close_connection = True
    out, gathered, kind = LockedWriter(handler.wfile), b"", 0

    def greet():
        try:
            ws_greeting(out, query(handler))
        except (ConnectionError, OSError, ssl.SSLError):
            pass

    greeting = threading.Thread(target=greet, daemon=True)
    greeting.start()
    if "mute" in query(handler):
        # Reads nothing and answers nothing until the client hangs up (or a minute has passed).
        watch = select.poll()
        watch.register(handler.connection, select.POLLRDHUP)
        for _ in range(600):
            if watch.poll(100):
                break
        greeting.join(timeout=5)
        ws_log("END")
        return
    ending = ()
    try:
        while True:
            opcode, fin, payload = ws_read_frame(handler.rfile)
            if opcode == 8:
                ws_log("FRAME", opcode, int(fin), len(payload),
                       struct.unpack("!H", payload[:2])[0] if len(payload) >= 2 else "")
                out.write(ws_frame(8, payload[:2]))
                out.flush()
                if isinstance(handler.connection, ssl.SSLSocket):
                    ending = (tls_ending(handler.connection),)
                break
            ws_log("FRAME", opcode, int(fin), len(payload))
            if opcode == 9:
                out.write(ws_frame(10, payload))
            elif opcode in (0, 1, 2):
                kind = opcode or kind
                gathered += payload
                if fin:
                    out.write(ws_frame(kind, gathered))
                    gathered = b""
            out.flush()
    except (ConnectionError, OSError, ValueError, ssl.SSLError):
        pass
    finally:
        greeting.join(timeout=5)
        ws_log("END", *ending)


# Longest prefixes first.
ROUTES = [("/ws", route_websocket),
    ("/status/", route_status), ("/echo", route_echo), ("/redirect", route_redirect),
    ("/set-cookie", route_set_cookie), ("/cookies", route_cookies), ("/slow", route_slow),
    ("/stall", route_stall), ("/hang", route_hang), ("/cut", route_cut), ("/raw", route_raw), ("/http10", route_http10),
    ("/big", route_big), ("/chunked", route_chunked), ("/files-no-ranges/", route_files_no_ranges),
    ("/files/", route_files), ("/data.json", route_json), ("/drip", route_drip), ("/gzip-bomb", route_gzip_bomb),
    ("/gzip", route_gzip),
]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # A reply's headers and body go out as separate writes: with Nagle's algorithm the body would
    # wait for the client's delayed acknowledgement of the headers, tens of milliseconds a request.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def handle_any(self):
        with State.lock:
            State.in_flight += 1
            in_flight = State.in_flight
        try:
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            if State.log_path:
                line = "\t".join([self.command, self.path, self.headers.get("Range") or "",
                                  self.headers.get("Cookie") or "", str(len(body)), str(in_flight)])
                with State.lock, open(State.log_path, "a") as log:
                    log.write(line + "\n")
            for prefix, route in ROUTES:
                if self.path.startswith(prefix):
                    return route(self, body)
            reply(self, 404, b"no route")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True
        finally:
            with State.lock:
                State.in_flight -= 1

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = handle_any

    def do_CONNECT(self):
        """A proxy's tunnel to a port of 127.0.0.1, logged as a request "CONNECT host:port"."""
        if State.log_path:
            with State.lock, open(State.log_path, "a") as log:
                log.write("\t".join(["CONNECT", self.path, "", "", "0", "1"]) + "\n")
        try:
            upstream = socket.create_connection(("127.0.0.1", int(self.path.rpartition(":")[2])))
        except (OSError, ValueError):
            return reply(self, 502, b"no such port")
        self.send_response(200, "Connection established")
        self.end_headers()
        self.wfile.flush()
        self.close_connection = True
        ends = [self.connection, upstream]
        try:
            while True:
                ready, _, _ = select.select(ends, [], [], 60)
                if not ready:
                    break
                for end in ready:
                    data = end.recv(65536)
                    if not data:
                        return
                    (upstream if end is self.connection else self.connection).sendall(data)
        except (ConnectionError, OSError):
            pass
        finally:
            upstream.close()


class Server(ThreadingHTTPServer):
    daemon_threads = True
    # Room for a batch's connections opened all at once.
    request_queue_size = 64
    address_family = socket.AF_INET


class Server6(Server):
    address_family = socket.AF_INET6


# Makes the expired certificate, with a library the standard one lacks.
CERTIFICATE_BACKDATER = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     "expired_certificate.py")


def make_certs(folder):
    """server.pem/key (self-signed for 127.0.0.1) and server.der; otherhost.pem/key/der
    (self-signed for another name); ca.pem/key, and signed by it issued.pem/key for 127.0.0.1,
    issued6.pem/key for ::1 and expired.pem/key (issued's twin, expired a day ago)."""
    os.makedirs(folder, exist_ok=True)

    def run(*args):
        subprocess.run(["openssl"] + list(args), check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def self_signed(name, subject, san):
        run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
            name + ".pem", "-days", "2", "-subj", "/CN=" + subject, "-addext",
            "subjectAltName=" + san)

    self_signed("server", "127.0.0.1", "IP:127.0.0.1")
    run("x509", "-in", "server.pem", "-outform", "DER", "-out", "server.der")
    self_signed("otherhost", "other.example", "DNS:other.example")
    run("x509", "-in", "otherhost.pem", "-outform", "DER", "-out", "otherhost.der")
    self_signed("ca", "kite test authority", "DNS:authority.example")

    def issued(name, address):
        run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
            name + ".csr", "-subj", "/CN=" + address)
        with open(os.path.join(folder, name + ".ext"), "w") as ext:
            ext.write("subjectAltName=IP:%s\n" % address)
        run("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext")

    issued("issued", "127.0.0.1")
    issued("issued6", "::1")
    subprocess.run(["/usr/bin/python3", CERTIFICATE_BACKDATER, folder], check=True)


def wait_for_starter_to_go():
    """Returns once standard input closes. The process that started the server holds the other
    end, so the server ends with it even when it crashes or is killed without stopping us."""
    while sys.stdin.buffer.read(4096):
        pass


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "certs":
        make_certs(sys.argv[2])
        print("certs", flush=True)
        return
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--log")
    parser.add_argument("--root", default=".")
    parser.add_argument("--hold", nargs=3, metavar=("PREFIX", "N", "FILE"))
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    State.log_path = args.log
    State.root = args.root
    if args.hold:
        State.hold_prefix, State.hold_after, State.hold_while = args.hold[0], int(args.hold[1]), args.hold[2]

    kind = Server6 if ":" in args.host else Server
    servers = [kind((args.host, 0), Handler)]
    if args.tls:
        secure = kind((args.host, 0), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        servers.append(secure)
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    https_port = servers[1].server_address[1] if args.tls else 0
    print("http=%d https=%d" % (servers[0].server_address[1], https_port), flush=True)
    wait_for_starter_to_go()


if __name__ == "__main__":
    main()

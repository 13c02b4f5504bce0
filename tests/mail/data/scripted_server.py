#!/usr/bin/python3
"""An SMTP server of fixed replies on 127.0.0.1, for one connection; the dialogue is written to a
log file (commands as they came, the data lines after "DATA").

usage: scripted_server.py LOG [--greeting R] [--helo R] [--mail R] [--refuse ADDR]... [--data R]
                              [--end R] [--quit R] [--silent]
A reply R is the text sent, "\\n" separating the lines of a multi-line reply."""
import argparse, socket, sys

p = argparse.ArgumentParser()
p.add_argument("log")
p.add_argument("--greeting", default="220 scripted ready")
p.add_argument("--helo", default="250 hello")
p.add_argument("--mail", default="250 sender ok")
p.add_argument("--refuse", action="append", default=[])
p.add_argument("--data", default="354 go ahead")
p.add_argument("--end", default="250 queued")
p.add_argument("--quit", default="221 bye")
p.add_argument("--silent", action="store_true", help="accept and say nothing")
a = p.parse_args()

server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", 0))
server.listen(1)
print(server.getsockname()[1], flush=True)
conn, _ = server.accept()
log = open(a.log, "wb", buffering=0)
buf = b""


def reply(text):
    conn.sendall("".join(line + "\r\n" for line in text.split("\\n")).encode())


def line():
    global buf
    while b"\r\n" not in buf:
        chunk = conn.recv(65536)
        if not chunk:
            raise EOFError
        buf += chunk
    text, buf = buf.split(b"\r\n", 1)
    return text


try:
    if a.silent:
        conn.recv(1)
        sys.exit(0)
    reply(a.greeting)
    if not a.greeting.startswith("220"):
        sys.exit(0)
    while True:
        cmd = line()
        log.write(cmd + b"\n")
        verb = cmd.split(b" ")[0].upper()
        if verb in (b"EHLO", b"HELO"):
            reply(a.helo)
        elif verb == b"MAIL":
            reply(a.mail)
        elif verb == b"RCPT":
            address = cmd[cmd.find(b"<") + 1:cmd.rfind(b">")].decode()
            reply("550 no such user" if address in a.refuse else "250 recipient ok")
        elif verb == b"DATA":
            reply(a.data)
            if a.data.startswith("354"):
                while True:
                    data = line()
                    log.write(b"D:" + data + b"\n")
                    if data == b".":
                        break
                reply(a.end)
        elif verb == b"QUIT":
            reply(a.quit)
            break
        else:
            reply("502 not here")
except EOFError:
    pass

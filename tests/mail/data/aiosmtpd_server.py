#!/usr/bin/python3
"""A mail server on 127.0.0.1 for the SMTP client's tests: STARTTLS with a certificate of the
test's own, an optional login, every mail received stored as a file.

usage: aiosmtpd_server.py OUTDIR [--tls CERTDIR [--implicit-tls PORT]] [--login USER:PASSWORD] [--plain-auth]
Prints the port on the first line once it listens."""
import argparse, json, os, socket, ssl, subprocess, sys, time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

p = argparse.ArgumentParser()
p.add_argument("outdir")
p.add_argument("--tls")
p.add_argument("--login")
p.add_argument("--plain-auth", action="store_true", help="offer AUTH without TLS")
p.add_argument("--implicit-tls", type=int, metavar="PORT", help="TLS from the start on PORT")
a = p.parse_args()


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not os.path.exists(cert):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                        "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, capture_output=True)
    return cert, key


class Handler:
    def __init__(self):
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(a.outdir, "mail-%d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "tls": server.transport.get_extra_info("ssl_object") is not None, "login": session.authenticated}, f)
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    user, password = a.login.split(":", 1)
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user and \
        auth_data.password.decode() == password
    return AuthResult(success=ok, handled=False)


kwargs = {}
if a.tls:
    cert, key = make_certificate(a.tls)
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    if a.implicit_tls:
        kwargs["ssl_context"] = ctx
    else:
        kwargs["tls_context"] = ctx
if a.login:
    kwargs["authenticator"] = authenticator
    kwargs["auth_require_tls"] = not a.plain_auth
if a.implicit_tls:
    port = a.implicit_tls
else:
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
controller = Controller(Handler(), hostname="127.0.0.1", port=port, data_size_limit=0, **kwargs)
controller.start()
print(port, flush=True)
try:
    while True:
        time.sleep(3600)
finally:
    controller.stop()

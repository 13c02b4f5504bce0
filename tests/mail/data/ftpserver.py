#!/usr/bin/python3
# A loopback FTP server for the tests: ftpserver.py ROOT STATEFILE (tls|plain) USER PASSWORD.
# With tls it makes a self-signed certificate for 127.0.0.1 (written as STATEFILE.pem, which the
# test trusts) and requires AUTH TLS before the login and TLS on every data channel. The port is
# written to STATEFILE once the server listens.
import os
import sys

from OpenSSL import crypto
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

root, state, mode, user, password = sys.argv[1:6]


def make_certificate(path):
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    with open(path, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))


class DataChannel(TLS_DTPHandler):
    # libcurl starts a data channel's TLS handshake as soon as it connects, before the transfer
    # command: the channel must take it instead of closing as an early sender.
    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        return super().readable()


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if mode == "tls":
    make_certificate(state + ".pem")
    handler = TLS_FTPHandler
    handler.certfile = state + ".pem"
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.dtp_handler = DataChannel
else:
    handler = FTPHandler
handler.authorizer = authorizer
handler.passive_ports = None
server = FTPServer(("127.0.0.1", 0), handler)
with open(state + ".tmp", "w") as f:
    f.write(str(server.address[1]))
os.rename(state + ".tmp", state)
import logging
logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
server.serve_forever()

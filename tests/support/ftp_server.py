"""An FTP server on 127.0.0.1 for the tests: pyftpdlib, as Debian ships it.

Usage: ftp_server.py CONFIG.json, where the JSON object holds
  root        the folder served to every account
  work        a folder for the server's own files: commands.log, cert.pem, key.pem
  accounts    [{"user", "password", "perm"}]; perm in pyftpdlib's letters ("elradfmw")
  tls         "off", "offered" or "required" (control and data connections)
  drop_after  when above 0, the server process dies once a download has sent that many
              bytes, as a server that drops the connection mid-transfer
  life        seconds after which the server ends by itself

Prints "READY <port>" once it listens. Every command line received is appended to
work/commands.log, the argument of PASS masked. It also ends when its standard input
closes, so it never outlives the test that started it.
"""
import datetime
import ipaddress
import json
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(work):
    """A throwaway self-signed certificate for 127.0.0.1; the tests trust it by file."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(hours=1))
        .not_valid_after(now + datetime.timedelta(days=1))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), critical=False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .sign(key, hashes.SHA256())
    )
    cert_path = os.path.join(work, "cert.pem")
    key_path = os.path.join(work, "key.pem")
    with open(os.open(key_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "wb") as out:
        out.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))
    with open(cert_path, "wb") as out:
        out.write(cert.public_bytes(serialization.Encoding.PEM))
    return cert_path, key_path


class DroppingFile:
    """A file being downloaded that ends the server process after limit bytes."""

    def __init__(self, file, limit):
        self._file = file
        self._limit = limit
        self._sent = 0

    def read(self, size=-1):
        if self._sent >= self._limit:
            os._exit(0)
        size = self._limit - self._sent if size < 0 else min(size, self._limit - self._sent)
        data = self._file.read(size)
        self._sent += len(data)
        return data

    def __getattr__(self, name):
        return getattr(self._file, name)


class TlsDataHandler(TLS_DTPHandler):
    """pyftpdlib closes a data connection that has input before the command that uses it,
    but a client may start its TLS handshake as soon as the connection is made."""

    def readable(self):
        return self._ssl_accepting or super().readable()


def main():
    with open(sys.argv[1]) as source:
        config = json.load(source)
    logging.basicConfig(level=logging.INFO)
    log_path = os.path.join(config["work"], "commands.log")
    drop_after = config.get("drop_after", 0)

    class FileSystem(AbstractedFS):
        def open(self, filename, mode):
            file = super().open(filename, mode)
            return DroppingFile(file, drop_after) if drop_after > 0 and "r" in mode else file

    tls = config.get("tls", "off")
    base = FTPHandler if tls == "off" else TLS_FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            with open(log_path, "a") as log:
                log.write(("PASS ****" if cmd == "PASS" else line) + "\n")
            super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    for account in config["accounts"]:
        authorizer.add_user(account["user"], account["password"], config["root"], perm=account["perm"])
    Handler.authorizer = authorizer
    Handler.abstracted_fs = FileSystem
    Handler.auth_failed_timeout = 0
    # Downloads go through the file's read(), where DroppingFile can cut them.
    Handler.use_sendfile = False
    if tls != "off":
        Handler.certfile, Handler.keyfile = make_certificate(config["work"])
        Handler.dtp_handler = TlsDataHandler
        Handler.tls_control_required = Handler.tls_data_required = tls == "required"
        # Clients resume the control connection's TLS session on each data connection,
        # which OpenSSL refuses on a server context without a session id context.
        Handler.get_ssl_context().set_session_id(b"lumatrack-tests")

    server = FTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    life = threading.Timer(config.get("life", 300), lambda: os._exit(0))
    life.daemon = True
    life.start()
    print("READY", server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

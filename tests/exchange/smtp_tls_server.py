"""SMTP submission with STARTTLS on 127.0.0.1 for the tests.

Usage: smtp_tls_server.py smtp FOLDER
Makes a self-signed certificate for 127.0.0.1 (FOLDER/cert.pem), starts the
server on a free port, prints "PORT <n>" and serves until its input closes.
The server demands STARTTLS before the log-in (user "user", password
"secret") and writes each message to FOLDER/mail<n>.eml.
"""

import os
import socket
import sys

from OpenSSL import crypto


def make_certificate(folder):
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    path = os.path.join(folder, "cert.pem")
    with open(path, "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return path


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def serve_smtp(folder, certificate):
    import ssl
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate)

    class Keep:
        count = 0

        async def handle_DATA(self, server, session, envelope):
            Keep.count += 1
            with open(os.path.join(folder, "mail%d.eml" % Keep.count), "wb") as out:
                out.write(envelope.content)
            return "250 OK"

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = getattr(auth_data, "login", None) == b"user" and getattr(auth_data, "password", None) == b"secret"
        return AuthResult(success=ok)

    port = free_port()
    controller = Controller(Keep(), hostname="127.0.0.1", port=port, tls_context=context, require_starttls=True,
                            authenticator=authenticate, auth_require_tls=True)
    controller.start()

    def serve():
        print("PORT %d" % port, flush=True)
        sys.stdin.read()
        controller.stop()
    return serve


def main():
    kind, folder = sys.argv[1], sys.argv[2]
    certificate = make_certificate(folder)
    if kind != "smtp":
        sys.exit("unknown server: " + kind)
    serve_smtp(folder, certificate)()


if __name__ == "__main__":
    main()

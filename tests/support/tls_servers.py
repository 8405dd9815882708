"""Servers that speak TLS on 127.0.0.1 for the tests.

Usage: tls_servers.py smtp|ftps FOLDER
Makes a self-signed certificate for 127.0.0.1 (FOLDER/cert.pem), starts the
server on a free port, prints "PORT <n>" and serves until its input closes.
Both servers demand TLS before the log-in (user "user", password "secret").

smtp: submission with STARTTLS; writes each message to FOLDER/mail<n>.eml.
ftps: FTP with explicit TLS (AUTH TLS) on the commands and, after PROT P, on
every data connection; stores uploads under FOLDER/files/ and writes every
command it reads, one per line, to FOLDER/commands.txt, with a line "<TLS>"
where the command channel became encrypted.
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


class Lines:
    """CRLF-ended command lines read from a socket, plain or TLS."""

    def __init__(self, connection):
        self.connection = connection
        self.buffer = b""

    def read(self):
        while b"\r\n" not in self.buffer:
            chunk = self.connection.recv(4096)
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line.decode("utf-8", "replace")


def serve_ftps(folder, certificate):
    import ssl
    import threading

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate)
    # No TLS 1.3 session tickets: a client that closes a data connection
    # with a ticket unread makes its system reset the connection, and the
    # reset throws away the end of the file that has not been read yet.
    context.num_tickets = 0
    files = os.path.join(folder, "files")
    os.makedirs(files, exist_ok=True)
    log_lock = threading.Lock()

    def log(line):
        with log_lock, open(os.path.join(folder, "commands.txt"), "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def open_data(protected):
        """Listens for one data connection; the client may connect (and start
        its TLS handshake) before or after it sends the transfer command."""
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        listener.settimeout(10)
        holder = {"ready": threading.Event(), "socket": None}

        def accept():
            try:
                data, _ = listener.accept()
                holder["socket"] = context.wrap_socket(data, server_side=True) if protected else data
            except OSError:
                pass
            finally:
                listener.close()
                holder["ready"].set()
        threading.Thread(target=accept, daemon=True).start()
        return listener.getsockname()[1], holder

    def receive(holder):
        holder["ready"].wait(10)
        data = holder["socket"]
        if data is None:
            return None
        content = b""
        try:
            while True:
                chunk = data.recv(65536)
                if not chunk:
                    break
                content += chunk
        except ssl.SSLError:
            return None
        finally:
            data.close()
        return content

    def session(connection):
        lines = Lines(connection)
        protected = False
        logged_in = False
        data = None
        rename_from = None
        folder_now = files

        def send(text):
            connection.sendall((text + "\r\n").encode("utf-8"))
        send("220 Test FTPS")
        while True:
            line = lines.read()
            if line is None:
                break
            log(line)
            verb, _, argument = line.partition(" ")
            verb = verb.upper()
            if verb == "AUTH":
                send("234 Go ahead")
                connection = context.wrap_socket(connection, server_side=True)
                lines = Lines(connection)
                log("<TLS>")
            elif verb == "PBSZ":
                send("200 PBSZ=0")
            elif verb == "PROT":
                protected = argument.upper() == "P"
                send("200 Protection set")
            elif verb == "USER":
                send("331 Password please")
            elif verb == "PASS":
                logged_in = argument == "secret"
                send("230 Logged in" if logged_in else "530 Wrong password")
            elif not logged_in and verb != "QUIT":
                send("530 Log in first")
            elif verb == "PWD":
                send('257 "/"')
            elif verb == "CWD":
                folder_now = os.path.join(files, os.path.basename(argument.rstrip("/")))
                os.makedirs(folder_now, exist_ok=True)
                send("250 OK")
            elif verb == "TYPE":
                send("200 Type set")
            elif verb == "EPSV":
                port, data = open_data(protected)
                send("229 Extended Passive Mode (|||%d|)" % port)
            elif verb == "STOR":
                if data is None:
                    send("425 No data connection")
                    continue
                send("150 Send it")
                content = receive(data)
                data = None
                if content is None:
                    send("426 Transfer failed")
                    continue
                with open(os.path.join(folder_now, os.path.basename(argument)), "wb") as out:
                    out.write(content)
                send("226 Stored")
            elif verb == "RNFR":
                rename_from = os.path.join(folder_now, os.path.basename(argument))
                send("350 Ready")
            elif verb == "RNTO" and rename_from:
                os.replace(rename_from, os.path.join(folder_now, os.path.basename(argument)))
                send("250 Renamed")
            elif verb == "QUIT":
                send("221 Bye")
                break
            else:
                send("500 Unknown")
        connection.close()

    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)

    def accept_sessions():
        while True:
            try:
                connection, _ = listener.accept()
            except OSError:
                return
            threading.Thread(target=session, args=(connection,), daemon=True).start()
    threading.Thread(target=accept_sessions, daemon=True).start()

    def serve():
        print("PORT %d" % listener.getsockname()[1], flush=True)
        sys.stdin.read()
        listener.close()
    return serve


def main():
    kind, folder = sys.argv[1], sys.argv[2]
    certificate = make_certificate(folder)
    servers = {"smtp": serve_smtp, "ftps": serve_ftps}
    if kind not in servers:
        sys.exit("unknown server: " + kind)
    servers[kind](folder, certificate)()


if __name__ == "__main__":
    main()

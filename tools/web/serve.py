#!/usr/bin/env python3
"""Serves the browser build to this machine and the local network:

    python3 serve.py DIR [PORT [HTTPS_PORT]]      (8080 and 8443)

Plain HTTP on PORT (a secure context on this machine's own localhost) and HTTPS on HTTPS_PORT,
which a phone needs: over the network only HTTPS gives the page its service worker, its storage
and the share sheet. The certificate is signed by a small certificate authority of this machine's
own, made on first use in CERT_DIR (DRESSUP_CERT_DIR, else ~/.local/share/dressup/web-cert) and
kept; a phone that installs the authority once (http://<this machine>:PORT/dressup-ca.crt) trusts
every certificate made here after, also when the machine's address changes.

A file with a precompressed copy beside it (FILE.br, FILE.gz, tools/web/finish_build.py makes
them) is answered with the smallest copy the browser's Accept-Encoding takes.
"""
import email.utils
import functools
import http.server
import ipaddress
import os
import posixpath
import socket
import ssl
import subprocess
import sys
import threading
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".json": "application/json", ".webmanifest": "application/manifest+json",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
         ".script": "text/plain; charset=utf-8", ".crt": "application/x-x509-ca-cert"}
CA_NAME = "dressup-ca.crt"


def accepted(header):
    """The content codings an Accept-Encoding header takes (q > 0), lower case."""
    taken, refused = set(), set()
    for item in (header or "").split(","):
        fields = [f.strip() for f in item.split(";")]
        coding = fields[0].lower()
        if not coding:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        (taken if q > 0 else refused).add(coding)
    if "*" in taken:
        taken |= {"br", "gzip"} - refused
    return taken


def choose(path, accept_encoding):
    """(file to send, its Content-Encoding or None): the smallest copy the browser takes."""
    taken = accepted(accept_encoding)
    best, coding = path, None
    for suffix, name in ((".br", "br"), (".gz", "gzip")):
        copy = path + suffix
        if name in taken and os.path.isfile(copy) and os.path.getsize(copy) < os.path.getsize(best):
            best, coding = copy, name
    return best, coding


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, root, ca_file, **kwargs):
        self.root = os.path.realpath(root)
        self.ca_file = ca_file
        super().__init__(*args, **kwargs)

    def log_message(self, fmt, *args):
        if os.environ.get("DRESSUP_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)

    def local_path(self):
        """The file under the root a request names, or None (outside the root, or not a file)."""
        url = urllib.parse.urlsplit(self.path).path
        parts = [p for p in posixpath.normpath(urllib.parse.unquote(url)).split("/") if p]
        if any(p in ("..", ".") for p in parts):
            return None
        path = os.path.realpath(os.path.join(self.root, *parts)) if parts else self.root
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if path != self.root and not path.startswith(self.root + os.sep):
            return None
        return path if os.path.isfile(path) else None

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        name = urllib.parse.urlsplit(self.path).path
        if name == "/" + CA_NAME and self.ca_file:
            path, coding = self.ca_file, None
        else:
            path = self.local_path()
            if not path:
                self.send_error(404)
                return
            path, coding = choose(path, self.headers.get("Accept-Encoding"))
        stat = os.stat(path)
        etag = '"%x-%x%s"' % (int(stat.st_mtime_ns), stat.st_size, "-" + coding if coding else "")
        original = path[: -len(".br")] if coding == "br" else path[: -len(".gz")] if coding else path
        unchanged = self.headers.get("If-None-Match") == etag
        self.send_response(304 if unchanged else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(original)[1], "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        # Always asked again (a 304 when nothing changed): a rebuilt game must not meet yesterday's
        # wasm in the phone's cache. The service worker keeps what the game needs offline.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        if unchanged:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if head:
            return
        with open(path, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        e = sys.exc_info()[1]
        if isinstance(e, ssl.SSLError):
            # Mostly a phone that does not trust the authority yet: one line, not a traceback.
            print(f"dev: {client_address[0]} broke off the secure connection ({e.reason or e}); "
                  f"a phone needs {CA_NAME} installed first", file=sys.stderr)
        elif not isinstance(e, ConnectionError):
            super().handle_error(request, client_address)


def lan_address():
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("10.255.255.255", 1))  # no packet is sent; it only picks the outgoing interface
            return s.getsockname()[0]
    except OSError:
        return None


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificate(folder, names):
    """The server's certificate for `names` (host names and addresses), signed by this machine's
    authority; both made when missing, the server's again when it does not cover `names`.
    Returns (certificate, key, authority's certificate)."""
    os.makedirs(folder, mode=0o700, exist_ok=True)
    ca_key, ca_crt = os.path.join(folder, "ca.key"), os.path.join(folder, CA_NAME)
    key, crt, covered = (os.path.join(folder, n) for n in ("server.key", "server.crt", "server.names"))
    if not (os.path.isfile(ca_key) and os.path.isfile(ca_crt)):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca_crt,
                "-days", "3650", "-subj", f"/CN=dressup development ({socket.gethostname()})",
                "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
                cwd=folder)
        for f in (os.path.join(folder, n) for n in ("server.crt", "server.names")):
            if os.path.exists(f):
                os.remove(f)
    wanted = ",".join(sorted(set(names)))
    have = ""
    if os.path.isfile(covered):
        with open(covered) as f:
            have = f.read()
    expired = True
    if os.path.isfile(crt):
        end = subprocess.run(["openssl", "x509", "-checkend", str(7 * 86400), "-noout", "-in", crt],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        expired = end.returncode != 0
    if have != wanted or expired or not os.path.isfile(key):
        alt = []
        for n in sorted(set(names)):
            try:
                ipaddress.ip_address(n)
                alt.append("IP:" + n)
            except ValueError:
                alt.append("DNS:" + n)
        ext = os.path.join(folder, "server.ext")
        with open(ext, "w") as f:
            f.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                    "extendedKeyUsage=serverAuth\nsubjectAltName=" + ",".join(alt) + "\n")
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", "server.csr",
                "-subj", "/CN=" + names[0], cwd=folder)
        # 397 days: the longest a phone's browser accepts for a server certificate.
        openssl("x509", "-req", "-in", "server.csr", "-CA", ca_crt, "-CAkey", ca_key, "-CAcreateserial",
                "-out", crt, "-days", "397", "-sha256", "-extfile", ext, cwd=folder)
        os.remove(os.path.join(folder, "server.csr"))
        with open(covered, "w") as f:
            f.write(wanted)
    return crt, key, ca_crt


def cert_folder():
    if os.environ.get("DRESSUP_CERT_DIR"):
        return os.environ["DRESSUP_CERT_DIR"]
    data = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(data, "dressup", "web-cert")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    https_port = int(sys.argv[3]) if len(sys.argv) > 3 else 8443
    lan = lan_address()
    host = socket.gethostname()
    names = ["localhost", "127.0.0.1", host, host + ".local"] + ([lan] if lan else [])
    crt, key, ca = make_certificate(cert_folder(), names)
    handler = functools.partial(Handler, root=root, ca_file=ca)
    plain = Server(("", port), handler)
    secure = Server(("", https_port), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(crt, key)
    # Each connection's handshake on its own thread, at its first read: a slow phone holds up no one.
    secure.socket = context.wrap_socket(secure.socket, server_side=True, do_handshake_on_connect=False)
    port, https_port = plain.server_address[1], secure.server_address[1]  # 0 asks for a free one
    print(f"dev: serving {root} on http://localhost:{port}/ and https://localhost:{https_port}/")
    if lan:
        print(f"dev: on a phone on the same network, open https://{lan}:{https_port}/ (once: install "
              f"http://{lan}:{port}/{CA_NAME} as a trusted certificate authority, README.md says how)")
    print(f"dev: certificate {crt}, for {', '.join(names)}")
    sys.stdout.flush()
    threading.Thread(target=secure.serve_forever, daemon=True).start()
    try:
        plain.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Serves the browser build to the machine and the local network: python3 serve.py DIR [PORT]."""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".script": "text/plain"}

    def end_headers(self):
        # A rebuilt game must not meet yesterday's wasm in the phone's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def lan_address():
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("10.255.255.255", 1))  # no packet is sent; it only picks the outgoing interface
            return s.getsockname()[0]
    except OSError:
        return None


def main():
    root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("", port), functools.partial(Handler, directory=root))
    print(f"dev: serving {root} on http://localhost:{port}/")
    lan = lan_address()
    if lan:
        print(f"dev: on a phone on the same network, open http://{lan}:{port}/")
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

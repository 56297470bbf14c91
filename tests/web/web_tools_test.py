#!/usr/bin/env python3
"""The browser build's tools without a browser: web_tools_test.py SOURCE_DIR

  - tools/web/split_pack.py: the parts and where each file lies in them, and a broken rules file
    named by its line;
  - tools/web/serve.py: the copy chosen by Accept-Encoding, revalidation, no way out of the
    served folder, and HTTPS with the certificate it makes (kept, and made again for new names).
"""
import gzip
import http.client
import importlib
import json
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import unittest

os.environ["DRESSUP_SERVE_QUIET"] = "1"
SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))


# The tools are scripts, not a package: imported from their folder.
sys.path.insert(0, os.path.join(SOURCE, "tools", "web"))
split_pack = importlib.import_module("split_pack")
serve = importlib.import_module("serve")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class SplitPack(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.pack = os.path.join(self.dir, "pack")
        for name, data in {"Catalogue/Code.csv": b"code", "Sprites/Splash/00.png": b"frame0",
                           "Sprites/Splash/01.png": b"frame1", "Sprites/UI/title_bg.png": b"bg",
                           "Sprites/1001.png": b"shirt", "Audio/title.wav": b"music"}.items():
            write(os.path.join(self.pack, name), data)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def rules(self, text):
        path = os.path.join(self.dir, "rules.txt")
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_files_go_to_the_first_part_that_takes_them_and_the_rest_last(self):
        rules = self.rules("# first screens\npart splash Splash\nCatalogue/*\nSprites/Splash/*\n"
                           "part title Title Other\nSprites/*\n")
        out = os.path.join(self.dir, "out")
        split_pack.write(self.pack, split_pack.split(self.pack, rules), out)
        with open(os.path.join(out, "pack.json")) as f:
            listing = json.load(f)
        parts = listing["parts"]
        self.assertEqual([(p["name"], p["scenes"]) for p in parts],
                         [("splash", ["Splash"]), ("title", ["Title", "Other"]), ("rest", [])])
        self.assertEqual([sorted(f[0] for f in p["files"]) for p in parts],
                         [["Catalogue/Code.csv", "Sprites/Splash/00.png", "Sprites/Splash/01.png"],
                          ["Sprites/1001.png", "Sprites/UI/title_bg.png"], ["Audio/title.wav"]])
        # Every file's bytes where the listing says, and nothing else in the part.
        for part in parts:
            with open(os.path.join(out, part["file"]), "rb") as f:
                data = f.read()
            self.assertEqual(len(data), part["bytes"])
            self.assertEqual(sum(f[2] for f in part["files"]), len(data))
            for name, offset, size in part["files"]:
                with open(os.path.join(self.pack, name), "rb") as f:
                    self.assertEqual(data[offset:offset + size], f.read(), name)
        # The first parts alone, as a pack folder.
        first = os.path.join(self.dir, "first")
        split_pack.extract(self.pack, split_pack.split(self.pack, rules), 2, first)
        self.assertTrue(os.path.isfile(os.path.join(first, "Sprites/UI/title_bg.png")))
        self.assertFalse(os.path.exists(os.path.join(first, "Audio")))

    def test_a_broken_rules_file_is_named_by_its_line(self):
        for text, said in [
            ("Sprites/*\n", "rules.txt:1: a pattern before any 'part' line"),
            ("part splash Splash\nSprites/Splash/*\nFonts/*\n", "rules.txt:3: 'Fonts/*' takes no file"),
            ("part splash\n", "rules.txt:1: expected 'part NAME SCENE...'"),
            ("part a A\nSprites/*\npart a B\n", "rules.txt:3: the part name 'a' is taken"),
            ("part rest A\n", "rules.txt:1: the part name 'rest' is taken"),
            ("part a A\nSprites/* Audio/*\n", "rules.txt:2: expected one pattern"),
            ("# nothing\n", "no 'part' line"),
        ]:
            with self.subTest(text=text):
                with self.assertRaises(split_pack.RulesError) as caught:
                    split_pack.split(self.pack, self.rules(text))
                self.assertIn(said, str(caught.exception))

    def test_the_command_line_says_what_broke_and_fails(self):
        r = subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "web", "split_pack.py"), self.pack,
                            self.rules("part a A\nNowhere/*\n"), os.path.join(self.dir, "out")],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("'Nowhere/*' takes no file", r.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out", "pack.json")))


class Serve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp()
        cls.root = os.path.join(cls.dir, "site")
        big = b"wasm bytes " * 4000
        write(os.path.join(cls.root, "index.wasm"), big)
        write(os.path.join(cls.root, "index.wasm.gz"), gzip.compress(big))
        write(os.path.join(cls.root, "index.wasm.br"), b"smaller than gzip")
        write(os.path.join(cls.root, "index.html"), b"<!doctype html>")
        write(os.path.join(cls.root, "only.js"), b"no copies")
        write(os.path.join(cls.dir, "secret.txt"), b"outside")
        cls.certs = os.path.join(cls.dir, "cert")
        cls.crt, cls.key, cls.ca = serve.make_certificate(cls.certs, ["localhost", "127.0.0.1"])
        cls.servers = []
        handler = lambda *a, **k: serve.Handler(*a, root=cls.root, ca_file=cls.ca, **k)
        for secure in (False, True):
            s = serve.Server(("127.0.0.1", 0), handler)
            if secure:
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                context.load_cert_chain(cls.crt, cls.key)
                s.socket = context.wrap_socket(s.socket, server_side=True, do_handshake_on_connect=False)
            threading.Thread(target=s.serve_forever, daemon=True).start()
            cls.servers.append(s)
        cls.port, cls.https_port = (s.server_address[1] for s in cls.servers)

    @classmethod
    def tearDownClass(cls):
        for s in cls.servers:
            s.shutdown()
            s.server_close()
        shutil.rmtree(cls.dir)

    def get(self, path, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.request("GET", path, headers=headers or {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_the_smallest_copy_the_browser_takes(self):
        for accept, coding in [("gzip, deflate, br", "br"), ("gzip", "gzip"), ("", None), ("br;q=0, gzip", "gzip"),
                               ("br;q=0, gzip;q=0", None), ("*", "br"), ("*, br;q=0", "gzip"), ("identity", None),
                               ("BR", "br"), ("gzip;q=oops, br", "br")]:
            with self.subTest(accept=accept):
                r, body = self.get("/index.wasm", {"Accept-Encoding": accept} if accept else {})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(r.getheader("Content-Type"), "application/wasm")
                suffix = {"br": ".br", "gzip": ".gz", None: ""}[coding]
                with open(os.path.join(self.root, "index.wasm" + suffix), "rb") as f:
                    self.assertEqual(body, f.read())
        r, body = self.get("/only.js", {"Accept-Encoding": "br, gzip"})
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertEqual(body, b"no copies")

    def test_an_unchanged_file_is_revalidated_not_sent_again(self):
        r, _ = self.get("/index.wasm", {"Accept-Encoding": "br"})
        tag = r.getheader("ETag")
        self.assertEqual(r.getheader("Cache-Control"), "no-cache")
        r, body = self.get("/index.wasm", {"Accept-Encoding": "br", "If-None-Match": tag})
        self.assertEqual((r.status, body), (304, b""))
        # Another coding is another representation: its own tag.
        r, _ = self.get("/index.wasm", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual(r.status, 200)

    def test_nothing_outside_the_folder_is_served(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/nowhere.js", "/index.wasm/x"]:
            with self.subTest(path=path):
                c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
                c.putrequest("GET", path, skip_accept_encoding=True)
                c.endheaders()
                r = c.getresponse()
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"outside", r.read())
                c.close()
        r, body = self.get("/")
        self.assertEqual((r.status, body), (200, b"<!doctype html>"))

    def test_https_with_the_certificate_it_made_and_the_authority_offered(self):
        r, body = self.get("/" + serve.CA_NAME)
        with open(self.ca, "rb") as f:
            self.assertEqual(body, f.read())
        self.assertEqual(r.getheader("Content-Type"), "application/x-x509-ca-cert")
        context = ssl.create_default_context(cafile=self.ca)
        for host in ("127.0.0.1", "localhost"):
            with self.subTest(host=host):
                c = http.client.HTTPSConnection(host, self.https_port, context=context, timeout=10)
                c.request("GET", "/index.html")
                self.assertEqual(c.getresponse().read(), b"<!doctype html>")
                c.close()

    def test_the_certificate_is_kept_and_made_again_only_for_new_names(self):
        folder = os.path.join(self.dir, "cert2")
        crt, _, ca = serve.make_certificate(folder, ["localhost", "127.0.0.1"])
        with open(crt, "rb") as f:
            first = f.read()
        with open(ca, "rb") as f:
            authority = f.read()
        serve.make_certificate(folder, ["127.0.0.1", "localhost"])
        with open(crt, "rb") as f:
            self.assertEqual(f.read(), first, "made again for the same names")
        serve.make_certificate(folder, ["localhost", "127.0.0.1", "192.0.2.7"])
        with open(crt, "rb") as f:
            self.assertNotEqual(f.read(), first, "not made again for a new address")
        with open(ca, "rb") as f:
            self.assertEqual(f.read(), authority, "a phone would have to trust a new authority")
        text = subprocess.run(["openssl", "x509", "-noout", "-text", "-in", crt], capture_output=True, text=True).stdout
        self.assertIn("IP Address:192.0.2.7", text)
        self.assertIn("DNS:localhost", text)


if __name__ == "__main__":
    unittest.main(verbosity=1)

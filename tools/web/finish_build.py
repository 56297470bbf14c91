#!/usr/bin/env python3
"""Completes the browser build after the link: finish_build.py WEB_DIR SOURCE_DIR PACK_DIR

  - the pack's parts (PACK_DIR, from split_pack.py), the icons, the page's loader, the manifest;
  - build.json: the size of every file the loading screen counts, and the parts in download order;
  - sw.js: the service worker with this build's version (a digest of every file) and file list;
  - beside every file that compresses, a gzip (.gz) and a brotli (.br) copy, for a server that
    answers by the browser's Accept-Encoding (tools/web/serve.py).
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# Compressed already (or too small to matter): served as they are.
STORED = (".png", ".gz", ".br")


def precompress(path):
    with open(path, "rb") as f:
        data = f.read()
    made = []
    z = gzip.compress(data, compresslevel=9, mtime=0)
    if len(z) < len(data):
        with open(path + ".gz", "wb") as f:
            f.write(z)
        made.append(len(z))
    elif os.path.exists(path + ".gz"):
        os.remove(path + ".gz")
    subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)
    if os.path.getsize(path + ".br") >= len(data):
        os.remove(path + ".br")
    else:
        made.append(os.path.getsize(path + ".br"))
    return made


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().split("\n\n")[0], file=sys.stderr)
        return 2
    web, source, pack = argv[1:]
    if not shutil.which("brotli"):
        print("finish_build: brotli is missing (./dev installs it)", file=sys.stderr)
        return 1
    with open(os.path.join(pack, "pack.json"), encoding="utf-8") as f:
        parts = json.load(f)
    files = ["index.html", "index.js", "index.wasm", "loader.js", "manifest.webmanifest", "build.json"]
    for part in parts["parts"]:
        shutil.copyfile(os.path.join(pack, part["file"]), os.path.join(web, part["file"]))
        files.append(part["file"])
    os.makedirs(os.path.join(web, "icons"), exist_ok=True)
    for icon in sorted(os.listdir(os.path.join(pack, "icons"))):
        shutil.copyfile(os.path.join(pack, "icons", icon), os.path.join(web, "icons", icon))
        files.append("icons/" + icon)
    for name in ("loader.js", "manifest.webmanifest"):
        shutil.copyfile(os.path.join(source, "web", name), os.path.join(web, name))
    # An older build's single preloaded pack has no place beside the parts.
    for stale in ("index.data", "index.data.gz", "index.data.br"):
        if os.path.exists(os.path.join(web, stale)):
            os.remove(os.path.join(web, stale))

    counted = ["index.js", "index.wasm"] + [p["file"] for p in parts["parts"]]
    sizes = {f: os.path.getsize(os.path.join(web, f)) for f in counted}
    digest = hashlib.sha256()
    for f in files:
        if f == "build.json":
            continue
        with open(os.path.join(web, f), "rb") as src:
            digest.update(f.encode() + b"\0" + src.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(web, "build.json"), "w", encoding="utf-8") as f:
        json.dump({"version": version, "sizes": sizes, "pack": parts}, f, separators=(",", ":"))
    with open(os.path.join(source, "web", "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
    with open(os.path.join(web, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    plain = wire = 0
    for f in files + ["sw.js"]:
        path = os.path.join(web, f)
        size = os.path.getsize(path)
        smallest = size
        if not f.endswith(STORED):
            smallest = min([size] + precompress(path))
        plain += size
        wire += smallest
    print(f"finish_build: version {version}; {len(files)} files, {plain} bytes, {wire} bytes compressed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

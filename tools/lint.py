#!/usr/bin/env python3
"""clang-tidy over every translation unit of the tree, with the checks .clang-tidy chooses.

  tools/lint.py --build BUILD_DIR [--root TREE] [--cache DIR] [--jobs N] [--nice N] [FILE...]

Reads BUILD_DIR/compile_commands.json and lints each of its sources under src/, tools/, tests/ and
bench/ (or only the FILEs given). A unit that came out clean is remembered in the cache under a
hash of what clang-tidy would read: the unit as the preprocessor expands it (every header it
includes), its compile command, .clang-tidy and clang-tidy's version. A unit whose hash is there is
not linted again; any other is, so a fresh clone with no cache lints everything. Findings are
printed as clang-tidy gives them, then counted per check; any finding fails the run.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FOLDERS = ("src", "tools", "tests", "bench")
CLANG_TIDY = os.environ.get("CLANG_TIDY", "clang-tidy")
# A finding's message may run over lines (the analyzer's padding report does); it ends with the
# check's name in brackets.
FINDING = re.compile(r"^(\S+):(\d+):(\d+): (warning|error): (.*?) \[([a-z][\w.-]*)(?:,-warnings-as-errors)?\]$",
                     re.M | re.S)


def tidy_configs():
    """Every .clang-tidy of the tree (a folder's own inherits the root's)."""
    found = [os.path.join(ROOT, ".clang-tidy")]
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, folder)):
            dirnames.sort()
            if ".clang-tidy" in filenames:
                found.append(os.path.join(dirpath, ".clang-tidy"))
    return [os.path.relpath(p, ROOT) for p in found]


def units(build, only):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    wanted = {os.path.realpath(p) for p in only}
    seen = set()
    for e in entries:
        path = os.path.realpath(os.path.join(e["directory"], e["file"]))
        rel = os.path.relpath(path, ROOT)
        if rel.split(os.sep)[0] not in FOLDERS or path in seen or (wanted and path not in wanted):
            continue
        seen.add(path)
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        yield path, rel, e["directory"], args


def preprocess_command(args):
    """The unit's compile command made to print its preprocessed text instead of an object file."""
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a not in ("-c",) and not a.startswith(("-MD", "-MF", "-MT", "-MQ")) and a != "-MMD":
            out.append(a)
    return out + ["-E"]


def cache_key(rel, directory, args, salt):
    """What decides clang-tidy's answer on one unit, the clone's own folder left out of it."""
    done = subprocess.run(preprocess_command(args), cwd=directory, capture_output=True)
    if done.returncode != 0:
        return None  # let clang-tidy say what is wrong with it
    h = hashlib.sha256(salt)
    h.update(rel.encode())
    h.update(" ".join(a for a in args).replace(ROOT, ".").encode())
    h.update(done.stdout.replace(ROOT.encode(), b"."))
    return h.hexdigest()


def lint_one(unit, build, cache, salt):
    path, rel, directory, args = unit
    key = cache_key(rel, directory, args, salt) if cache else None
    stamp = os.path.join(cache, key[:2], key) if key else None
    if stamp and os.path.exists(stamp):
        return rel, True, ""
    done = subprocess.run([CLANG_TIDY, "-p", build, "--quiet", path], capture_output=True, text=True)
    # clang-tidy's own chatter ("N warnings generated") goes to stderr; findings to stdout.
    text = done.stdout.strip()
    clean = done.returncode == 0 and not FINDING.search(text)
    if not clean and not text:
        text = f"{rel}: clang-tidy exited with {done.returncode}\n{done.stderr.strip()}"
    if clean and stamp:
        os.makedirs(os.path.dirname(stamp), exist_ok=True)
        tmp = f"{stamp}.{os.getpid()}"
        with open(tmp, "w") as f:
            f.write(rel + "\n")
        os.replace(tmp, stamp)
    return rel, False, "" if clean else text


def main():
    global ROOT
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--root", default=ROOT, help="the tree (this script's, unless told)")
    ap.add_argument("--cache", default="", help="folder of the clean units' hashes (none: lint all)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--nice", type=int, default=0, help="run below the priority of the work beside it")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    ROOT = os.path.realpath(args.root)
    if args.nice:
        os.nice(args.nice)

    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, text=True, check=True).stdout
    salt = version.encode()
    for config in tidy_configs():
        with open(os.path.join(ROOT, config), "rb") as f:
            salt += config.encode() + b"\0" + f.read()
    todo = list(units(args.build, args.files))
    if not todo:
        print("lint: no translation unit to lint", file=sys.stderr)
        return 2
    start = time.monotonic()
    cached, failed = 0, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for rel, from_cache, findings in pool.map(lambda u: lint_one(u, args.build, args.cache, salt), todo):
            cached += from_cache
            if findings:
                failed.append((rel, findings))
                print(findings, flush=True)

    # A header's finding shows once for every unit that includes it: counted once.
    unique = {m.group(1, 2, 3, 6) for _, text in failed for m in FINDING.finditer(text)}
    per_check = collections.Counter(check for *_, check in unique)
    print(f"lint: {len(todo)} units ({cached} clean in the cache, {len(todo) - cached} linted) "
          f"in {time.monotonic() - start:.1f} s")
    if failed:
        print(f"lint: {len(unique)} findings in {len(failed)} units: "
              + ", ".join(f"{c} {n}" for c, n in per_check.most_common()), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

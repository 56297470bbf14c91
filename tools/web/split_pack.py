#!/usr/bin/env python3
"""Cuts the browser's copy of the pack into the parts a page downloads one after another.

    split_pack.py PACK RULES OUT              OUT/pack.json and OUT/pack-1.data, pack-2.data, ...
    split_pack.py PACK RULES --extract N DIR  DIR: a pack folder of the first N parts alone

The first screens need a small part of the pack: a phone that had to fetch all of it before the
splash showed would look at a black page for seconds. RULES names the parts in download order,
each with the scenes it is enough for and the pack's files it holds (shell patterns over paths
inside the pack, '*' crossing folders):

    part splash Splash        a part, then the scenes that can be shown once it and every part
    Audio/*                   before it have arrived
    Sprites/Splash/*

A file goes to the first part whose pattern takes it; what no pattern takes goes to a last part,
"rest", which every other scene waits for. A pattern that takes nothing is an error, so a rule
left behind by a change of the pack is noticed. A part's .data is its files back to back;
pack.json says where each lies.
"""
import fnmatch
import hashlib
import json
import os
import sys


class RulesError(Exception):
    pass


def read_rules(path):
    parts = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "part":
                if len(words) < 3:
                    raise RulesError(f"{path}:{number}: expected 'part NAME SCENE...', got '{line.strip()}'")
                if words[1] == "rest" or any(p["name"] == words[1] for p in parts):
                    raise RulesError(f"{path}:{number}: the part name '{words[1]}' is taken")
                parts.append({"name": words[1], "scenes": words[2:], "patterns": []})
            elif len(words) == 1:
                if not parts:
                    raise RulesError(f"{path}:{number}: a pattern before any 'part' line: '{words[0]}'")
                parts[-1]["patterns"].append((words[0], number))
            else:
                raise RulesError(f"{path}:{number}: expected one pattern or 'part NAME SCENE...', "
                                 f"got '{line.strip()}'")
    if not parts:
        raise RulesError(f"{path}: no 'part' line")
    return parts


def pack_files(pack):
    out = []
    for folder, dirs, files in os.walk(pack):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            out.append(os.path.relpath(full, pack).replace(os.sep, "/"))
    return out


def split(pack, rules_path):
    """The parts in download order: name, scenes and the pack paths each holds."""
    rules = read_rules(rules_path)
    files = pack_files(pack)
    taken = {}
    for part in rules:
        part["files"] = []
        for pattern, number in part["patterns"]:
            matched = [f for f in files if fnmatch.fnmatchcase(f, pattern)]
            if not matched:
                raise RulesError(f"{rules_path}:{number}: '{pattern}' takes no file of {pack}")
            for f in matched:
                if f not in taken:
                    taken[f] = part["name"]
                    part["files"].append(f)
    rest = [f for f in files if f not in taken]
    parts = [{"name": p["name"], "scenes": p["scenes"], "files": sorted(p["files"])} for p in rules]
    if rest:
        parts.append({"name": "rest", "scenes": [], "files": rest})
    return parts


def write(pack, parts, out):
    os.makedirs(out, exist_ok=True)
    digest = hashlib.sha256()
    listing = []
    for i, part in enumerate(parts, 1):
        name = f"pack-{i}.data"
        entries = []
        offset = 0
        with open(os.path.join(out, name), "wb") as data:
            for f in part["files"]:
                with open(os.path.join(pack, f), "rb") as src:
                    b = src.read()
                data.write(b)
                digest.update(f.encode() + b"\0" + b)
                entries.append([f, offset, len(b)])
                offset += len(b)
        listing.append({"name": part["name"], "file": name, "bytes": offset, "scenes": part["scenes"],
                        "files": entries})
        print(f"split_pack: {name} ({part['name']}): {len(entries)} files, {offset} bytes")
    with open(os.path.join(out, "pack.json"), "w", encoding="utf-8") as f:
        json.dump({"version": digest.hexdigest()[:16], "parts": listing}, f, separators=(",", ":"))


def extract(pack, parts, count, folder):
    for part in parts[:count]:
        for f in part["files"]:
            dst = os.path.join(folder, f)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(os.path.join(pack, f), "rb") as src, open(dst, "wb") as out:
                out.write(src.read())


def main(argv):
    if len(argv) == 4:
        pack, rules, out = argv[1:]
        write(pack, split(pack, rules), out)
    elif len(argv) == 6 and argv[3] == "--extract":
        pack, rules, _, count, folder = argv[1:]
        extract(pack, split(pack, rules), int(count), folder)
    else:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except RulesError as e:
        print(f"split_pack: {e}", file=sys.stderr)
        sys.exit(1)

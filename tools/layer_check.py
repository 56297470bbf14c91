#!/usr/bin/env python3
"""The game folders of src/ as a one-way stack.

Prints how many include lines run from each folder to each other one, and fails, naming file:line,
on an include that runs up the stack (a folder includes itself and the folders below it only; the
platform includes no game folder). Also prints, per folder, how many times it reads a static
instance (`X::instance`, `X::Instance(...)` of a `data::Singleton<X>`) of a class that lives in
another folder: a figure to watch, not a failure.

  tools/layer_check.py [--root TREE]
"""
import argparse
import os
import re
import sys
from collections import Counter, defaultdict

# Top to bottom: a folder may include only itself and the folders after it.
STACK = ["app", "select", "photo", "dressup", "character", "shell", "services", "data", "platform"]
RANK = {name: i for i, name in enumerate(STACK)}
SOURCE_SUFFIXES = (".h", ".cpp", ".c", ".inc")

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^"<>/]+)/[^">]*[">]')
# The hand-made kind (`inline static GameManager* instance = nullptr;` inside class GameManager) and
# the template kind (`class ServicesBootstrap : public data::Singleton<ServicesBootstrap>`).
HAND_MADE = re.compile(r"\binline\s+static\s+(\w+)\s*\*\s*instance\b")
SINGLETON = re.compile(r"\bclass\s+(\w+)\b[^{;]*?\bSingleton\s*<\s*\1\s*>")


LEXEME = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blanked(text, strings):
    """A C++ file's text with its comments (and, with `strings`, its string literals' contents)
    blanked, every line kept in its place: an include or a read in a comment is none."""

    def blank(m):
        s = m.group(0)
        if s.startswith(("'", '"')):
            return s[0] * 2 if strings else s
        return re.sub(r"[^\n]", " ", s)

    return LEXEME.sub(blank, text)


def sources(src):
    """(folder, path relative to the tree's root, text) of every C++ file under a game folder."""
    for folder in STACK:
        top = os.path.join(src, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        yield folder, os.path.relpath(path, os.path.dirname(src)), f.read()


def check(root):
    """Returns (include counts, upward includes, instance owners, outside reads per folder, reads per file)."""
    files = list(sources(os.path.join(root, "src")))
    counts = Counter()
    upward = []
    owners = {}  # class -> the folder that declares its static instance
    for folder, rel, text in files:
        for lineno, line in enumerate(blanked(text, strings=False).splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) not in RANK:
                continue
            target = m.group(1)
            counts[(folder, target)] += 1
            if RANK[target] < RANK[folder]:
                upward.append((rel, lineno, folder, target, line.strip()))
        code = blanked(text, strings=True)
        for m in HAND_MADE.finditer(code):
            owners.setdefault(m.group(1), folder)
        for m in SINGLETON.finditer(code):
            owners.setdefault(m.group(1), folder)

    # A short name for a class with an instance (`using DM = data::DataManager;`) reads the same
    # instance: count `DM::instance` as DataManager's.
    aliases = {}
    if owners:
        alias = re.compile(r"\busing\s+(\w+)\s*=\s*(?:\w+\s*::\s*)*(%s)\s*;" % "|".join(map(re.escape, owners)))
        for _, _, text in files:
            for m in alias.finditer(blanked(text, strings=True)):
                aliases.setdefault(m.group(1), m.group(2))
    reads = defaultdict(Counter)  # reading folder -> class -> reads from outside the class's folder
    everywhere = Counter()  # file -> reads, the owner's folder included
    if owners:
        names = "|".join(sorted(map(re.escape, set(owners) | set(aliases))))
        read = re.compile(r"\b(%s)\s*::\s*(?:instance\b|Instance\s*\()" % names)
        for folder, rel, text in files:
            for m in read.finditer(blanked(text, strings=True)):
                owner = aliases.get(m.group(1), m.group(1))
                everywhere[rel] += 1
                if owners[owner] != folder:
                    reads[folder][owner] += 1
    return counts, upward, owners, reads, everywhere


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    if not os.path.isdir(os.path.join(args.root, "src")):
        print(f"layer_check: no src/ folder in {args.root}", file=sys.stderr)
        return 2
    counts, upward, owners, reads, everywhere = check(args.root)

    print("includes between the game folders of src/ (from -> to: lines), stack: " + " -> ".join(STACK))
    for (a, b), n in sorted(counts.items(), key=lambda kv: (RANK[kv[0][0]], RANK[kv[0][1]])):
        if a != b:
            print(f"  {a} -> {b}: {n}" + (" (up the stack)" if RANK[b] < RANK[a] else ""))

    total = sum(sum(c.values()) for c in reads.values())
    print(f"static-instance reads: {sum(everywhere.values())} in {len(everywhere)} files; "
          f"from outside the owner's folder: {total}")
    for folder in STACK:
        if reads.get(folder):
            detail = ", ".join(f"{cls} {n}" for cls, n in sorted(reads[folder].items()))
            print(f"  {folder}: {sum(reads[folder].values())} ({detail})")
    if owners:
        print("  (instances: " + ", ".join(f"{c} in {f}/" for c, f in sorted(owners.items())) + ")")

    if upward:
        arrows = sorted({(a, b) for _, _, a, b, _ in upward}, key=lambda ab: (RANK[ab[0]], RANK[ab[1]]))
        print(f"layer_check: {len(upward)} includes run up the stack ({len(arrows)} arrows: "
              + ", ".join(f"{a} -> {b}" for a, b in arrows) + "):", file=sys.stderr)
        for rel, lineno, a, b, line in upward:
            print(f"{rel}:{lineno}: {a}/ includes {b}/, which sits above it: {line}", file=sys.stderr)
        return 1
    print("layer_check: no include runs up the stack")
    return 0


if __name__ == "__main__":
    sys.exit(main())

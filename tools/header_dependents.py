#!/usr/bin/env python3
"""How many translation units a header reaches: what touching it rebuilds.

Reads the dependency lists the compiler wrote during the last build (`ninja -t deps`), so it counts
every object of every target there (the game, its tools, the tests, the benchmarks), and prints, for
each header named, the number of objects that depend on it:

    tools/header_dependents.py [--root DIR] [--build DIR] [--list] HEADER ...
    tools/header_dependents.py [--root DIR] [--build DIR] --top N

HEADER is a path from the tree's root (--root, this tree by default) (src/data/data_manager.h). --list adds the sources of those
objects; --top prints the N headers of src/ that the most objects depend on. Build first: an object
that has not been compiled yet has no list, and a stale list names what the object used to include.
"""
import argparse
import os
import subprocess
import sys


def read_deps(build_dir):
    """Object -> set of absolute paths it was compiled from (its source and every header it read)."""
    done = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True)
    if done.returncode != 0:  # no build.ninja there: nothing was built
        return {}
    out = done.stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line[0].isspace():
            current = line.split(":", 1)[0]
            deps[current] = set()
        elif current is not None:
            deps[current].add(os.path.normpath(os.path.join(build_dir, line.strip())))
    return deps


def source_of(obj, files, root):
    """The object's own source: the one .cpp or .c among what it read, from the tree's root."""
    for f in sorted(files):
        if f.endswith((".cpp", ".cc", ".c")):
            return os.path.relpath(f, root)
    return obj


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree")
    parser.add_argument("--build", help="the build folder (ROOT/build)")
    parser.add_argument("--list", action="store_true", help="name the sources that depend on each header")
    parser.add_argument("--top", type=int, default=0, help="the N headers of src/ most depended on")
    parser.add_argument("headers", nargs="*")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    build = os.path.abspath(args.build or os.path.join(root, "build"))
    if not args.headers and not args.top:
        parser.error("name a header, or ask for --top N")

    deps = read_deps(build)
    if not deps:
        sys.exit(f"header_dependents: no dependency lists in {build}: build it first")

    if args.top:
        src = os.path.join(root, "src") + os.sep
        counts = {}
        for files in deps.values():
            for f in files:
                if f.startswith(src) and f.endswith(".h"):
                    counts[f] = counts.get(f, 0) + 1
        ranked = sorted(counts.items(), key=lambda kv: (-kv[1], kv[0]))[:args.top]
        for path, n in ranked:
            print(f"{n:5d}  {os.path.relpath(path, root)}")

    missing = False
    for header in args.headers:
        path = os.path.normpath(os.path.join(root, header))
        if not os.path.isfile(path):
            print(f"header_dependents: no such file: {header}", file=sys.stderr)
            missing = True
            continue
        users = sorted(source_of(obj, files, root) for obj, files in deps.items() if path in files)
        print(f"{len(users):5d}  {header}")
        if args.list:
            for u in users:
                print(f"         {u}")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()

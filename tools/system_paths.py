#!/usr/bin/env python3
"""Every file the tree reads from the system must come from a package that ./dev installs.

Lists every absolute system path named in the tree's code, scripts and build files, asks dpkg which
package owns each, and fails naming every path that no package in ./dev's lists owns. A path that
only some earlier session's hand-install put on this machine is exactly what this catches: CI runs
on the same machine, so such a path passes every other test here and fails on a fresh one.

    tools/system_paths.py [--root DIR] [--packages NAME ...]

Without --packages the lists are ./dev's own (`./dev packages`).
"""
import argparse
import os
import re
import subprocess
import sys

# Where the tree names system paths: its code, tests, tools, benchmarks, page, build files and the
# scripts that set a machine up.
SCANNED_DIRS = ("src", "tests", "tools", "bench", "web", "cmake")
SCANNED_FILES = ("CMakeLists.txt", "dev", ".ci/run")
# Seeds the fuzzers replay are hostile on purpose, not paths the tree reads.
SKIPPED_DIRS = ("tests/fuzz/corpus",)
# This check and its test name system paths as what they look for, not as files they read.
SKIPPED_FILES = ("tools/system_paths.py", "tests/tools/system_paths_test.py")
TEXT_SUFFIXES = {".cpp", ".h", ".hpp", ".c", ".in", ".txt", ".cmake", ".sh", ".bash", ".py", ".js",
                 ".cjs", ".mjs", ".html", ".css", ".json", ".script", ".supp", ".md"}

# The top folders of the file system that packages fill. /tmp, /proc, /sys, /dev and /run hold what
# the running system makes, and are no package's.
PACKAGE_ROOTS = ("usr", "etc", "opt", "var", "lib", "lib32", "lib64", "libx32", "bin", "sbin", "srv")
# Not preceded by a name, a dot or a slash: "../../etc/passwd" is a relative path, "a/usr/b" too.
PATH_RE = re.compile(r"(?<![\w./])/(?:%s)(?:/[\w.+@-]+)*/?" % "|".join(PACKAGE_ROOTS))

# Paths that are no package's by design, each with why: folders and files the tree makes itself,
# and hostile names tests hand to a reader that must refuse them without opening anything.
NOT_PACKAGED = {
    "/etc/evil": "an absolute attachment path the skeleton loader must refuse (skeleton_loader_test)",
    "/var/cache/dressup-web-deps": "the browser build's libraries, built there by tools/web/deps.sh",
    "/var/cache/dressup-lint": "the hashes of the units clang-tidy found clean, written by ./dev lint",
    "/etc/apt/sources.list.d/dressup-deb-src.sources": "Debian's source lists, written by ./dev web",
    # Read only to learn whether source lists are configured; a machine may have neither file.
    "/etc/apt/sources.list": "looked at by ./dev web (grep -s) before it adds the source lists",
    "/etc/apt/sources.list.d": "looked at by ./dev web (grep -s) before it adds the source lists",
}

# Debian moved /bin, /sbin and /lib under /usr; dpkg still knows some files by the old name and
# others by the new one.
MERGED = (("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/"), ("/usr/lib/", "/lib/"),
          ("/usr/lib64/", "/lib64/"))


def scanned_files(root):
    for name in SCANNED_FILES:
        if os.path.isfile(os.path.join(root, name)):
            yield name
    for top in SCANNED_DIRS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            rel_folder = os.path.relpath(folder, root)
            dirs[:] = sorted(d for d in dirs
                             if os.path.join(rel_folder, d) not in SKIPPED_DIRS)
            for f in sorted(files):
                rel = os.path.join(rel_folder, f)
                if rel in SKIPPED_FILES:
                    continue
                if os.path.splitext(f)[1] in TEXT_SUFFIXES or f == "CMakeLists.txt":
                    yield rel


def named_paths(root):
    """(path, [where, ...]) for every absolute system path the tree names, in order of first use."""
    found = {}
    for rel in scanned_files(root):
        try:
            with open(os.path.join(root, rel), encoding="utf-8") as f:
                lines = f.readlines()
        except (UnicodeDecodeError, OSError):
            continue
        for number, line in enumerate(lines, 1):
            for m in PATH_RE.finditer(line):
                path = m.group(0).rstrip("/") or "/"
                found.setdefault(path, []).append("%s:%d" % (rel, number))
    return found


def owners(paths):
    """{path: {package, ...}} from dpkg's file lists, for every path some installed package owns."""
    result = {p: set() for p in paths}
    aliases = {}
    for p in paths:
        aliases.setdefault(p, p)
        for new, old in MERGED:
            for a, b in ((new, old), (old, new)):
                if p.startswith(a):
                    aliases[b + p[len(a):]] = p
    if not aliases:
        return result
    out = subprocess.run(["dpkg-query", "-S", *aliases], capture_output=True, text=True).stdout
    for line in out.splitlines():
        packages, sep, path = line.partition(": ")
        if not sep or path not in aliases:
            continue
        for package in packages.split(","):
            result[aliases[path]].add(package.strip().split(":")[0])
    return result


def installed_packages():
    """(installed, base): the packages installed here, and of those the ones every Debian system
    has (essential, or of priority required)."""
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${Essential}\t${Priority}\t${Status}\n"],
                         capture_output=True, text=True).stdout
    installed, base = set(), set()
    for line in out.splitlines():
        name, essential, priority, status = (line.split("\t") + ["", "", ""])[:4]
        if not status.endswith(" installed"):
            continue
        installed.add(name)
        if essential == "yes" or priority == "required":
            base.add(name)
    return installed, base


def dev_packages(root):
    out = subprocess.run([os.path.join(root, "dev"), "packages"], capture_output=True, text=True,
                         check=True).stdout
    return set(out.split())


def check(root, listed, base):
    """(faults, unknown): lines naming the place, the path and what is wrong. A fault is a path some
    package outside the lists owns; an unknown is one no installed package owns, which is a fault
    too unless a listed package that is not installed yet may bring it."""
    found = named_paths(root)
    owned = owners([p for p in found if p not in NOT_PACKAGED])
    faults, unknown = [], []
    for path, places in found.items():
        if path in NOT_PACKAGED:
            continue
        by = owned.get(path, set())
        if by & (listed | base):
            continue
        if by:
            why = "owned by %s, which ./dev does not install" % ", ".join(sorted(by))
            faults.extend("%s: %s: %s" % (place, path, why) for place in places)
        else:
            unknown.extend("%s: %s: no installed package owns it" % (place, path) for place in places)
    return faults, unknown


# ctest's code for a test that could not run here.
SKIPPED = 77


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--packages", nargs="*", help="the package lists (default: ./dev packages)")
    args = parser.parse_args()
    listed = set(args.packages) if args.packages is not None else dev_packages(args.root)
    installed, base = installed_packages()
    faults, unknown = check(args.root, listed, base)
    for p in faults + unknown:
        print(p)
    not_yet = sorted(listed - installed)
    if unknown and not faults and not_yet:
        # ./dev test installs every listed package first; a build that only ran ./dev build has
        # not, and cannot tell whether those would bring the files.
        print("system paths: cannot tell until these listed packages are installed: %s"
              % " ".join(not_yet), file=sys.stderr)
        return SKIPPED
    if faults or unknown:
        print("system paths: %d named path(s) come from no package ./dev installs; add the package "
              "to ./dev's lists or keep the file in the tree" % len(faults + unknown), file=sys.stderr)
        return 1
    print("system paths: every named system path comes from a package ./dev installs")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The system-path check on small trees: it must fail on a path no listed package owns and name it."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "system_paths.py")

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # fonts-dejavu-core
DROID = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"  # fonts-droid-fallback


def run(files, packages):
    """Runs the check on a tree of {relative path: text}; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, TOOL, "--root", root, "--packages", *packages],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class SystemPathCheck(unittest.TestCase):
    def test_cases(self):
        # (what, files, packages, passes (or "skipped"), what the output must name)
        cases = [
            ("a test copying a font of a package ./dev lists",
             {"tests/a_test.cpp": 'copy_file("%s", pack);\n' % DEJAVU}, ["fonts-dejavu-core"], True, []),
            # The fault this check exists for: a face from a package only an earlier hand-install
            # brought. Installed or not, it is no listed package's.
            ("a test copying a font of a package ./dev does not list",
             {"tests/platform/ui/text_test.cpp": '\n\ncopy_file("%s", pack);\n' % DROID},
             ["fonts-dejavu-core"], False, ["tests/platform/ui/text_test.cpp:3", DROID]),
            ("a path nothing on the machine has",
             {"src/x.cpp": 'open("/usr/share/dressup-nowhere/file.bin");\n'}, [], False,
             ["src/x.cpp:1", "/usr/share/dressup-nowhere/file.bin", "no installed package owns it"]),
            ("a CMake file naming a header folder of an unlisted package",
             {"cmake/x.cmake": "include_directories(/usr/include/stb)\n"}, ["fonts-dejavu-core"], False,
             ["cmake/x.cmake:1", "/usr/include/stb"]),
            ("the base system's files (a shebang, both sides of the /usr merge)",
             {"tools/a.sh": "#!/usr/bin/env bash\n/bin/sh -c true\n/usr/bin/bash -c true\n"}, [], True, []),
            ("relative paths, hostile names and the running system's folders are not system files",
             {"tests/b_test.cpp": '"../../etc/passwd" "a/usr/share/x" "/tmp/x" "/proc/self/fd" "/dev/null"\n'},
             [], True, []),
            ("a folder the tree makes itself",
             {"tools/web/deps.sh": "root=${WEB_DEPS_ROOT:-/var/cache/dressup-web-deps}\n"}, [], True, []),
            ("the fuzzers' hostile seeds are not read from the system",
             {"tests/fuzz/corpus/x/seed.txt": "/usr/share/dressup-nowhere\n"}, [], True, []),
            # Before ./dev has installed every listed package, an unowned path may still be one
            # of theirs: not a pass, not a failure. One an unlisted package owns fails all the same.
            ("an unowned path while a listed package is not installed yet",
             {"src/x.cpp": 'open("/usr/share/dressup-nowhere/file.bin");\n'}, ["dressup-not-a-package"],
             "skipped", ["/usr/share/dressup-nowhere/file.bin", "dressup-not-a-package"]),
            ("an unlisted package's path while a listed package is not installed yet",
             {"src/x.cpp": 'open("/usr/include/stb");\n'}, ["dressup-not-a-package"], False,
             ["owned by libstb-dev"]),
        ]
        for what, files, packages, passes, named in cases:
            with self.subTest(what):
                code, output = run(files, packages)
                want = {True: 0, False: 1, "skipped": 77}[passes]
                self.assertEqual(code, want, output)
                for n in named:
                    self.assertIn(n, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)

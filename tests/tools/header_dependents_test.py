#!/usr/bin/env python3
"""The header count on a small tree built by ninja: a header reached through another counts, a
header nobody includes counts nothing, and a path that is not a file is an error."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "header_dependents.py")

# a.cpp includes a.h, which includes b.h; b.cpp includes b.h alone; lone.h is included by nobody.
TREE = {
    "src/a.h": '#pragma once\n#include "b.h"\n',
    "src/b.h": "#pragma once\nint b();\n",
    "src/lone.h": "#pragma once\n",
    "src/a.cpp": '#include "a.h"\nint a() { return b(); }\n',
    "src/b.cpp": '#include "b.h"\nint b() { return 1; }\n',
}
# Paths relative to the build folder, as CMake's ninja files write them.
NINJA = """rule cxx
  command = c++ -MD -MF $out.d -c $in -o $out
  deps = gcc
  depfile = $out.d
build a.o: cxx ../src/a.cpp
build b.o: cxx ../src/b.cpp
"""


def run(root, *args):
    done = subprocess.run([sys.executable, TOOL, "--root", root, *args], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class HeaderDependents(unittest.TestCase):
    def test_counts(self):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in TREE.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            build = os.path.join(root, "build")
            os.makedirs(build)
            code, out = run(root, "src/b.h")
            self.assertNotEqual(code, 0, "no build yet: " + out)
            self.assertIn("build it first", out)

            with open(os.path.join(build, "build.ninja"), "w") as f:
                f.write(NINJA)
            subprocess.run(["ninja", "-C", build], check=True, capture_output=True)
            cases = [  # (header, objects that depend on it, sources --list names)
                ("src/b.h", 2, ["src/a.cpp", "src/b.cpp"]),
                ("src/a.h", 1, ["src/a.cpp"]),
                ("src/lone.h", 0, []),
            ]
            for header, count, sources in cases:
                code, out = run(root, "--list", header)
                self.assertEqual(code, 0, out)
                lines = out.split("\n")
                self.assertEqual(lines[0].split(), [str(count), header], out)
                self.assertEqual([l.strip() for l in lines[1:] if l.strip()], sources, out)

            code, out = run(root, "--top", "1")
            self.assertEqual(out.split(), ["2", "src/b.h"])

            code, out = run(root, "src/a.h", "src/gone.h")
            self.assertNotEqual(code, 0)
            self.assertIn("no such file: src/gone.h", out)
            self.assertIn("1  src/a.h", out)


if __name__ == "__main__":
    unittest.main()

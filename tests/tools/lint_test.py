#!/usr/bin/env python3
"""The lint on a tree of two units: a finding fails the run and is named; a clean unit is remembered
and not linted again until something it reads (a header it includes, .clang-tidy) changes."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "lint.py")
CONFIG = "Checks: '-*,performance-unnecessary-value-param'\nWarningsAsErrors: '*'\nHeaderFilterRegex: '/src/'\n"
FILES = {
    ".clang-tidy": CONFIG,
    "src/a/name.h": "#pragma once\n#include <string>\ninline std::string Name() { return \"a\"; }\n",
    "src/a/clean.cpp": '#include "a/name.h"\nint Size() { return int(Name().size()); }\n',
    # The fault the lint is there for: a copy per call of what is only read.
    "src/b/copies.cpp": "#include <string>\nint Length(std::string s) { return int(s.size()); }\n",
}


@unittest.skipUnless(shutil.which("clang-tidy") and shutil.which("c++"), "needs clang-tidy and c++")
class Lint(unittest.TestCase):
    def setUp(self):
        self.root = os.path.realpath(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        for rel, text in FILES.items():
            self.write(rel, text)
        build = os.path.join(self.root, "build")
        os.makedirs(build)
        commands = [{"directory": build, "file": os.path.join(self.root, rel),
                     "command": f"c++ -std=c++20 -I{self.root}/src -o {rel}.o -c {self.root}/{rel}"}
                    for rel in ("src/a/clean.cpp", "src/b/copies.cpp")]
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(commands, f)
        self.cache = os.path.join(self.root, "cache")

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def lint(self, *files):
        done = subprocess.run([sys.executable, TOOL, "--root", self.root, "--build", f"{self.root}/build",
                               "--cache", self.cache, "--jobs", "2", *files], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def test_a_finding_fails_and_a_clean_unit_is_remembered_until_what_it_reads_changes(self):
        rc, out = self.lint()
        self.assertEqual(rc, 1, out)
        self.assertIn("src/b/copies.cpp:2:", out)
        self.assertIn("performance-unnecessary-value-param 1", out)
        self.assertIn("(0 clean in the cache, 2 linted)", out)

        # Fixed: the unit clean from before comes from the cache, the fixed one is linted.
        self.write("src/b/copies.cpp", "#include <string>\nint Length(const std::string& s) { return int(s.size()); }\n")
        rc, out = self.lint()
        self.assertEqual(rc, 0, out)
        self.assertIn("(1 clean in the cache, 1 linted)", out)
        rc, out = self.lint()
        self.assertIn("(2 clean in the cache, 0 linted)", out)

        # A header one unit includes, and then the checks, change: linted again, and the header's
        # new finding is named once, through the unit that includes it.
        self.write("src/a/name.h", "#pragma once\n#include <string>\ninline int Twice(std::string s) { return int(s.size()) * 2; }\n"
                   "inline std::string Name() { return \"a\"; }\n")
        rc, out = self.lint()
        self.assertEqual(rc, 1, out)
        self.assertIn("src/a/name.h:3:", out)
        self.assertIn("(1 clean in the cache, 1 linted)", out)
        self.write("src/a/name.h", FILES["src/a/name.h"])
        self.write(".clang-tidy", CONFIG + "# reworded\n")
        rc, out = self.lint()
        self.assertEqual(rc, 0, out)
        self.assertIn("(0 clean in the cache, 2 linted)", out)

    def test_a_unit_that_does_not_compile_fails_with_what_clang_says(self):
        self.write("src/a/clean.cpp", '#include "a/missing.h"\n')
        rc, out = self.lint(os.path.join(self.root, "src/a/clean.cpp"))
        self.assertEqual(rc, 1, out)
        self.assertIn("missing.h", out)
        self.assertIn("(0 clean in the cache, 1 linted)", out)
        self.assertEqual(os.listdir(self.cache) if os.path.isdir(self.cache) else [], [])


if __name__ == "__main__":
    unittest.main()

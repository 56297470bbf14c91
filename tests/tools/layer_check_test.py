#!/usr/bin/env python3
"""The layer check on small trees: it fails on an include that runs up the stack, naming file:line,
and counts the reads of a static instance from outside the folder that owns it."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layer_check.py")

GAME_MANAGER = 'class GameManager {\n    inline static GameManager* instance = nullptr;\n};\n'
BOOTSTRAP = 'class ServicesBootstrap : public data::Singleton<ServicesBootstrap> {};\n'


def run(files):
    """Runs the check on a tree of {path under src/: text}; returns (exit code, stdout, stderr)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, "src", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, TOOL, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr


class LayerCheck(unittest.TestCase):
    def test_includes(self):
        # (what, files, passes, what stdout must show, what stderr must show)
        cases = [
            ("each folder including itself and those below it",
             {"app/main.cpp": '#include "app/app.h"\n#include "select/s.h"\n#include "platform/engine/w.h"\n',
              "select/s.h": '#include "dressup/g.h"\n',
              "shell/p.cpp": '#include "services/ad.h"\n#include "data/d.h"\n',
              "data/d.h": '#include <platform/store/prefs.h>\n'},
             True, ["app -> select: 1\n", "app -> platform: 1\n", "select -> dressup: 1\n",
                    "shell -> services: 1\n", "data -> platform: 1\n", "no include runs up"], []),
            # The fault the check exists for, and the neighbours of the stack that are easy to
            # get the wrong way round (shell sits above services).
            ("the character layer reading the dress-up screen",
             {"character/equip.cpp": '#include "character/equip.h"\n\n#include "dressup/game_manager.h"\n'},
             False, ["character -> dressup: 1 (up the stack)"],
             ["src/character/equip.cpp:3: character/ includes dressup/", "1 arrows: character -> dressup"]),
            ("services reaching up into shell",
             {"services/ad_manager.cpp": '#include "shell/safe_area.h"\n'}, False, [],
             ["src/services/ad_manager.cpp:1: services/ includes shell/"]),
            ("the platform including a game folder, from a folder of its own",
             {"platform/ui/layout.h": '#pragma once\n#include <data/catalogue.h>\n'}, False, [],
             ["src/platform/ui/layout.h:2: platform/ includes data/"]),
            ("two upward includes, both named",
             {"dressup/layout.cpp": '#include "photo/camera_panel.h"\n#include "select/x.h"\n'}, False, [],
             ["dressup/layout.cpp:1:", "dressup/layout.cpp:2:", "2 arrows"]),
            ("an include in a comment, and headers of no game folder",
             {"data/d.cpp": '// #include "app/app.h"\n/* once:\n#include "select/s.h"\n*/\n'
                            '#include "build_config.h"\n#include <nlohmann/json.hpp>\n#include "gtest/gtest.h"\n'},
             True, [], []),
        ]
        for what, files, passes, out_has, err_has in cases:
            with self.subTest(what):
                rc, out, err = run(files)
                self.assertEqual(rc == 0, passes, out + err)
                for s in out_has:
                    self.assertIn(s, out)
                for s in err_has:
                    self.assertIn(s, err)

    def test_instance_reads(self):
        # (what, files, the reads line, the per-folder lines that must show, lines that must not)
        cases = [
            ("reads from below the owner counted per reading folder; the owner's own are not",
             {"dressup/game_manager.h": GAME_MANAGER,
              "dressup/game_manager.cpp": 'void F() { GameManager::instance = this; }\n',
              "character/equip.cpp": 'auto* a = dressup::GameManager::instance;\nauto* b = GameManager :: instance;\n',
              "shell/popup.cpp": 'if (auto* gm = dressup::GameManager::instance) gm->Save();\n'},
             "reads: 4 in 3 files; from outside the owner's folder: 3",
             ["character: 2 (GameManager 2)", "shell: 1 (GameManager 1)", "GameManager in dressup/"],
             ["dressup: "]),
            ("a Singleton's Instance() counts as a read; its declaration does not",
             {"services/services_bootstrap.h": BOOTSTRAP,
              "app/main.cpp": 'services::ServicesBootstrap::Instance(world)->Start();\n'},
             "from outside the owner's folder: 1", ["app: 1 (ServicesBootstrap 1)"], []),
            ("a short name for the class reads the same instance",
             {"dressup/game_manager.h": GAME_MANAGER,
              "shell/popup.cpp": 'using GM = dressup::GameManager;\nvoid F() { GM::instance->Save(); }\n'},
             "from outside the owner's folder: 1", ["shell: 1 (GameManager 1)"], []),
            ("names in comments and strings, and look-alike names, are no reads",
             {"dressup/game_manager.h": GAME_MANAGER,
              "shell/popup.cpp": '// GameManager::instance is the screen\nLog("GameManager::instance");\n'
                                 'MyGameManager::instance; GameManager::instances;\n'},
             "reads: 0 in 0 files", [], ["shell: "]),
        ]
        for what, files, total, shown, absent in cases:
            with self.subTest(what):
                rc, out, err = run(files)
                self.assertEqual(rc, 0, out + err)  # a figure, never a failure
                self.assertIn(total, out)
                for s in shown:
                    self.assertIn(s, out)
                for s in absent:
                    self.assertNotIn(s, out)

    def test_no_tree(self):
        with tempfile.TemporaryDirectory() as root:
            done = subprocess.run([sys.executable, TOOL, "--root", root], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no src/ folder", done.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env bash
# The dress-up screen played by the automation driver on the headless binary: menu and grid cells
# found by name (scrolled into view with reveal), real taps, the state dump's dress-up section, and
# the outfit saved and brought back by a second run on the same data folder.
set -euo pipefail
build=${1:?usage: dressup_script.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

cat >"$work/dress.txt" <<'SCRIPT'
frames 3
reveal Menu3
tap Menu3
reveal Item3002
tap Item3002
reveal Menu9
tap Menu9
seconds 0.2
tap HairColor6
reveal Menu21
tap Menu21
reveal Item21002
tap Item21002
reveal Menu22
tap Menu22
reveal Item22001
tap Item22001
frames 2
dump dressed.json
tap SaveButton
frames 2
tap SaveYesButton
frames 2
SCRIPT
"$build/dressup" --headless --scene MainGame --slot 1 --data-dir "$work/data" \
  --script "$work/dress.txt" --shot-dir "$work" || fail "the dressing run exited with $?"

cat >"$work/look.txt" <<'SCRIPT'
frames 3
dump reopened.json
SCRIPT
"$build/dressup" --headless --scene MainGame --slot 1 --data-dir "$work/data" \
  --script "$work/look.txt" --shot-dir "$work" || fail "the second run exited with $?"

python3 - "$work/dressed.json" "$work/reopened.json" <<'PY' || fail "dump check"
import json, sys
dressed, reopened = (json.load(open(p))["dressup"] for p in sys.argv[1:3])
def sel(d, c): return next(e for e in d["selection"] if e["category"] == c)
assert dressed["currentMainMenu"] == 22, dressed["currentMainMenu"]
assert sel(dressed, 3)["UID"] == 3002, sel(dressed, 3)
assert sel(dressed, 9)["hairColor"] == 6, sel(dressed, 9)
assert sel(dressed, 21)["UID"] == 21002, sel(dressed, 21)
assert [s["name"] for s in dressed["stickers"]] == ["22001"], dressed["stickers"]
slots = {s["slot"]: s.get("sprite") for s in dressed["slots"]}
assert slots["eye"] == "Sprites/3002" and slots["glasses"] == "Sprites/21002", slots
assert slots["sidehair"] == "Sprites/9001_6", slots["sidehair"]
assert dressed["sidePanelX"] == -222 and dressed["gameUIY"] == 0, dressed
for c in range(1, 25):
    assert sel(reopened, c)["index"] == sel(dressed, c)["index"], c
assert {s["slot"]: s.get("sprite") for s in reopened["slots"]} == slots
# Positions go through the view's space and back: the same to a float's last digit or so.
def close(a, b): return a["name"] == b["name"] and all(abs(a[k] - b[k]) < 1e-5 for k in ("x", "y", "scale"))
assert len(reopened["stickers"]) == len(dressed["stickers"]) and all(
    map(close, reopened["stickers"], dressed["stickers"])), (reopened["stickers"], dressed["stickers"])
PY
echo "ok: dressed by name, dumped, saved and brought back"

#!/usr/bin/env bash
# The dress-up screen in a real, scaled X window (Xvfb), played with real mouse clicks (xdotool):
# window pixels must map onto the 720 x 1280 frame, so a click on a menu cell and then on an item
# cell of a 450 x 800 window chooses that item.
set -euo pipefail
build=${1:?usage: mouse_window.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/x11.bash"
start_xvfb

# The script says when the screen has drawn its first frames, then only waits and dumps the state;
# the clicks come from outside, as a player's do.
printf 'frames 3\ndump ready.json\nseconds 10\ndump end.json\n' > "$work/wait.txt"
"$build/dressup" --scene MainGame --window 450x800 --data-dir "$work/data" \
  --script "$work/wait.txt" --shot-dir "$work" &
game=$!
wait_for_window
# Not a guess at how long start-up takes on a loaded machine: until the screen is up.
for _ in $(seq 100); do [ -f "$work/ready.json" ] && break; sleep 0.1; done
[ -f "$work/ready.json" ] || fail "the dress-up screen did not come up within 10 s"
sleep 0.3
# Logical frame points scaled by 450/720: the second menu cell (Brow) at (200, 888), then the
# second grid cell (Brow item 2) at (186, 1040).
click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
click 125 555
click 116 650
# The wheel turned towards the player: over the category menu it scrolls the menu, over the
# character it zooms her (and leaves the lists alone).
wheel() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.1; xdotool click "$3"; sleep 0.1; xdotool click "$3"; sleep 0.3; }
wheel 225 555 5
wheel 225 300 4
wait $game || fail "the game exited with $?"
[ -f "$work/end.json" ] || fail "no state dump"
grep -q '"UID": 2002' "$work/end.json" || fail "the clicks did not choose Brow item 2002: $(grep -o '"currentMainMenu": [0-9]*' "$work/end.json")"
grep -q '"currentMainMenu": 2' "$work/end.json" || fail "the menu click did not open Brow"
python3 - "$work/end.json" <<'PY' || fail "the wheel"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["dressup"]["menuScroll"] > 100, ("the wheel did not scroll the menu", d["dressup"]["menuScroll"])
assert d["dressup"]["gridScroll"] == 0, d["dressup"]["gridScroll"]
assert d["dressup"]["zoom"]["scale"] > 1, ("the wheel over the character did not zoom", d["dressup"]["zoom"])
PY
echo "ok: mouse clicks in a 450x800 window chose Brow 2002; the wheel scrolled the menu and zoomed the character"

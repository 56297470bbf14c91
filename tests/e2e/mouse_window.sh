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

# The script only writes the state; the clicks come from outside, as a player's do, each once the
# state says the one before has landed.
"$build/dressup" --scene MainGame --window 450x800 --data-dir "$work/data" \
  --script "$(live_state_script)" --shot-dir "$work" &
game=$!
wait_for_window
await_state "the dress-up screen" 'd["scene"] == "MainGame" and "dressup" in d'
# Logical frame points scaled by 450/720: the second menu cell (Brow) at (200, 888), then the
# second grid cell (Brow item 2) at (186, 1040).
click 125 555
await_state "the menu click opens Brow" 'd["dressup"]["currentMainMenu"] == 2'
click 116 650
await_state "the grid click chooses Brow item 2002" \
  'any(s["category"] == 2 and s["UID"] == 2002 for s in d["dressup"]["selection"])'
# The wheel turned towards the player: over the category menu it scrolls the menu, over the
# character it zooms her (and leaves the lists alone).
wheel() { xdotool mousemove --window "$win" "$1" "$2" sleep 0.1 click "$3" sleep 0.1 click "$3"; }
wheel 225 555 5
await_state "the wheel over the menu scrolls it" 'd["dressup"]["menuScroll"] > 100'
wheel 225 300 4
await_state "the wheel over the character zooms her" 'd["dressup"]["zoom"]["scale"] > 1'
end_game
python3 - "$work/state.json" <<'PY' || fail "the last state"
import json, sys
d = json.load(open(sys.argv[1]))["dressup"]
assert d["gridScroll"] == 0, ("the wheel moved the grid", d["gridScroll"])
assert d["currentMainMenu"] == 2, d["currentMainMenu"]
assert any(s["category"] == 2 and s["UID"] == 2002 for s in d["selection"]), "Brow 2002 came off"
PY
echo "ok: mouse clicks in a 450x800 window chose Brow 2002; the wheel scrolled the menu and zoomed the character"

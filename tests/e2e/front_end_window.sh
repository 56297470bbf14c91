#!/usr/bin/env bash
# The game from its first screen in a real, scaled X window (Xvfb), played with real mouse clicks
# and the Escape key (xdotool), as a newcomer's `./dev run` is: splash -> title -> character select
# -> dress-up -> home -> "Save and leave" -> character select.
set -euo pipefail
build=${1:?usage: front_end_window.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/x11.bash"
start_xvfb

# The script only waits and then dumps the state; the input comes from outside, as a player's does.
printf 'seconds 15\ndump end.json\n' > "$work/wait.txt"
"$build/dressup" --window 450x800 --data-dir "$work/data" --script "$work/wait.txt" --shot-dir "$work" &
game=$!
wait_for_window
# Frame points scaled by 450/720. The splash takes about 3.7 s.
click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep 0.1; xdotool mouseup 1; }
sleep 5.5
click 225 667    # the title's start button, (360, 1068) in the frame
sleep 2
click 225 692    # character select's start button, (360, 1108)
sleep 2
xdotool key --window "$win" Escape   # the home popup
sleep 1
click 225 382    # "Save and leave", (360, 612)
wait $game || fail "the game exited with $?"
[ -f "$work/end.json" ] || fail "no state dump"
python3 - "$work/end.json" <<'PY' || fail "dump check"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["scene"] == "CharacterSelect", d["scene"]
assert "0_1000" in d["prefs"], "the dress-up screen did not save slot 0 on the way home"
assert d["characterSelect"]["characterSlot"] == 0
PY
echo "ok: splash, title, character select, dress-up and home through clicks in a 450x800 window"

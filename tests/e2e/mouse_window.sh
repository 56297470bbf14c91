#!/usr/bin/env bash
# The dress-up screen in a real, scaled X window (Xvfb), played with real mouse clicks (xdotool):
# window pixels must map onto the 720 x 1280 frame, so a click on a menu cell and then on an item
# cell of a 450 x 800 window chooses that item.
set -euo pipefail
build=${1:?usage: mouse_window.sh BUILD_DIR}
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Xvfb picks a free display itself, so tests running side by side never share a server.
Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$work/display")
export DISPLAY=$display SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

# The script only waits and then dumps the state; the clicks come from outside, as a player's do.
printf 'seconds 10\ndump end.json\n' > "$work/wait.txt"
"$build/dressup" --scene MainGame --window 450x800 --data-dir "$work/data" \
  --script "$work/wait.txt" --shot-dir "$work" &
game=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^dressup$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.05
done
[ -n "$win" ] || fail "no window named dressup appeared"
sleep 1.5
# Logical frame points scaled by 450/720: the second menu cell (Brow) at (200, 888), then the
# second grid cell (Brow item 2) at (186, 1040).
click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
click 125 555
click 116 650
wait $game || fail "the game exited with $?"
[ -f "$work/end.json" ] || fail "no state dump"
grep -q '"UID": 2002' "$work/end.json" || fail "the clicks did not choose Brow item 2002: $(grep -o '"currentMainMenu": [0-9]*' "$work/end.json")"
grep -q '"currentMainMenu": 2' "$work/end.json" || fail "the menu click did not open Brow"
echo "ok: mouse clicks in a 450x800 window chose Brow 2002"

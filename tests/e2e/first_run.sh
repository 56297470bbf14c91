#!/usr/bin/env bash
# The real binary in a real X window (Xvfb): it opens a portrait window, a first run with an empty
# data folder stores the default settings, and a second run writes nothing.
set -euo pipefail
build=${1:?usage: first_run.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/x11.bash"
start_xvfb

# Running until the window has been found and measured (the state says the splash is drawing), then
# closed as a window manager closes it.
"$build/dressup" --data-dir "$work/data" --script "$(live_state_script)" --shot-dir "$work" &
game=$!
wait_for_window
await_state "the first run's splash" 'd["scene"] == "Splash" and d["frame"] > 0'
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$HEIGHT" -gt "$WIDTH" ] || fail "window is not portrait: ${WIDTH}x${HEIGHT}"
end_game

db=$work/data/prefs.sqlite
[ -f "$db" ] || fail "no prefs.sqlite after the first run"
dump() { sqlite3 -separator ' ' "$1" 'select key, type, value from prefs order by key' | tr '\n' ';'; }
expected="characterSlotMax int 2;gameVer string 1.0.5;musicOn int 1;soundOn int 1;"
[ "$(dump "$db")" = "$expected" ] || fail "first run stored $(dump "$db")"

before=$(sha256sum "$db")
"$build/dressup" --data-dir "$work/data" --frames 30 || fail "second run exited with $?"
[ "$(sha256sum "$db")" = "$before" ] || fail "the second run wrote to prefs.sqlite"
echo "ok: window ${WIDTH}x${HEIGHT}, defaults stored once"

# A broken catalogue stops the game before the window opens, naming the file and the line.
cp -r "$build/assets" "$work/pack"
sed -i '3s/^[0-9]*/3999/' "$work/pack/Catalogue/Brow.csv"
set +e
msg=$("$build/dressup" --assets "$work/pack" --data-dir "$work/data2" --frames 5 2>&1 >/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a broken catalogue exited with $rc, not 1"
echo "$msg" | grep -q '^dressup: Brow.csv:3: ' || fail "no message naming Brow.csv line 3: $msg"
[ ! -e "$work/data2/prefs.sqlite" ] || fail "a broken catalogue still wrote settings"
echo "ok: broken catalogue refused: $(echo "$msg" | head -n1)"

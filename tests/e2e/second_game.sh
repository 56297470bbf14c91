#!/usr/bin/env bash
# A second game on the data folder of one that runs is turned away (exit 2, a message naming the
# folder) and changes nothing of the first's; a killed game leaves no lock behind.
set -euo pipefail
build=${1:?usage: second_game.sh BUILD_DIR}
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

# The first game: character select, the ticket gift taken, then it keeps running.
cat >"$work/first.txt" <<'SCRIPT'
frames 3
tap TicketButton
tap FreeGiftButton
tap SkipCloseButton
seconds 600
SCRIPT
"$build/dressup" --headless --scene CharacterSelect --data-dir "$work/data" --script "$work/first.txt" \
  --shot-dir "$work" 2>"$work/first.log" &
first=$!
for _ in $(seq 600); do
  [ "$(sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='ticketFree'" 2>/dev/null)" = 1 ] && break
  sleep 0.05
done
[ "$(sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='skipTicket'")" = 5 ] ||
  fail "the first game did not take the gift"

# The second one, on the same folder, would take the gift again from its own copy of the table.
cat >"$work/second.txt" <<'SCRIPT'
frames 3
tap TicketButton
tap FreeGiftButton
SCRIPT
set +e
msg=$("$build/dressup" --headless --scene CharacterSelect --data-dir "$work/data" --script "$work/second.txt" \
  --shot-dir "$work" 2>&1 >/dev/null)
rc=$?
set -e
[ $rc -eq 2 ] || fail "the second game exited with $rc, not 2: $msg"
grep -q "already running with the data folder $work/data" <<<"$msg" || fail "no clear message: $msg"
[ "$(sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='skipTicket'")" = 5 ] ||
  fail "the tickets changed under the first game"
kill -0 "$first" || fail "the first game stopped"
echo "ok: a second game is turned away: $msg"

# With a window, the player sees it too: a message box that names the trouble; closing it ends the
# second start with the same status.
source "$(dirname "$0")/x11.bash"
start_xvfb
trap 'kill $xvfb_pid 2>/dev/null; [ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$work"' EXIT
"$build/dressup" --data-dir "$work/data" --frames 60 2>/dev/null &
second=$!
box=""
# Generous: on a loaded machine a windowed start under Xvfb has taken over 20 s to show its box.
for _ in $(seq $((${E2E_STEP_SECONDS:-60} * 20))); do
  box=$(xwininfo -root -tree 2>/dev/null | awk '/"dressup is already running"/ {print $1; exit}' || true)
  [ -n "$box" ] && break
  sleep 0.05
done
[ -n "$box" ] || { kill -9 $second; fail "no message box for the second windowed start"; }
xdotool key --window "$box" Return 2>/dev/null || true
for _ in $(seq 400); do kill -0 $second 2>/dev/null || break; sleep 0.05; done
kill -0 $second 2>/dev/null && { kill -9 $second; fail "the message box did not close on Return"; }
set +e
wait $second
rc=$?
set -e
[ $rc -eq 2 ] || fail "the windowed second start exited with $rc, not 2"
echo "ok: a windowed second start shows a message box and exits 2"

# Killed, the first game leaves the folder free for the next start.
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
"$build/dressup" --headless --scene CharacterSelect --data-dir "$work/data" --frames 3 ||
  fail "a start after the kill exited with $?"
echo "ok: a start after a kill takes the folder"

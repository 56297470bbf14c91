# Shared by the window tests (sourced, not a test itself): a private Xvfb server, waiting for the
# game's window, and waiting on the game's state dump instead of for a guessed time. Expects $work
# (a temporary folder) and a fail() function.

# Starts Xvfb on a display it picks itself (tests running side by side never share a server) and
# exports DISPLAY. The server goes when the test exits, and so does a game ($game) a failed step left
# running.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill ${game:-} $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display") SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}

# Puts the id of the game's window in $win, waiting up to five seconds for it.
wait_for_window() {
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name '^dressup$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && return 0
    sleep 0.05
  done
  fail "no window named dressup appeared"
}

# The window tests drive the game from outside, as a player does, and learn what it did from its
# state dump. This script has the game write the dump to $work/state.json ten times a second for up
# to $1 seconds (120 unless told), then end; a test ends the game sooner with end_game.
live_state_script() {
  local seconds=${1:-120} i
  for ((i = 0; i < seconds * 10; ++i)); do printf 'seconds 0.1\ndump state.json\n'; done >"$work/live.txt"
  echo "$work/live.txt"
}

# Waits until the live dump makes a Python expression over `d` (the parsed dump) true. Fails naming
# the step after ${E2E_STEP_SECONDS:-60} seconds, showing the last dump's scene and frame, or as
# soon as the game ($game) has ended. A dump caught half written, or one of a screen the
# expression cannot read yet, is waited past.
await_state() {
  local step=$1 condition=$2
  python3 - "$work/state.json" "$game" "${E2E_STEP_SECONDS:-60}" "$step" "$condition" <<'PY' || exit 1
import json, sys, time
path, pid, limit, step, condition = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4], sys.argv[5]
test = compile(condition, "condition", "eval")
deadline = time.monotonic() + limit
last = None

def ended():
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] in "ZX"
    except OSError:
        return True

while True:
    try:
        with open(path) as f:
            last = json.load(f)
        if eval(test, {"d": last}):
            sys.exit(0)
    except (OSError, ValueError, LookupError, TypeError):
        pass
    where = f"the last dump: scene {last['scene']}, frame {last['frame']}" if last else "no dump yet"
    if ended():
        print(f"FAIL: {step}: the game ended first ({where})", file=sys.stderr)
        sys.exit(1)
    if time.monotonic() > deadline:
        print(f"FAIL: {step}: not done after {limit:g} s ({where}); waited for {condition}", file=sys.stderr)
        sys.exit(1)
    time.sleep(0.05)
PY
}

# SIGTERM, what a window manager sends when the player closes the game; it must end cleanly. The
# dump it last wrote stays in $work/state.json.
end_game() {
  kill -TERM "$game"
  local rc=0
  wait "$game" || rc=$?
  [ "$rc" -eq 0 ] || fail "the game exited with $rc on SIGTERM"
}

# A click as a player's: pressed, held a tenth of a second, released, in one xdotool run. Takes
# window pixels.
click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1 sleep 0.1 mouseup 1; }

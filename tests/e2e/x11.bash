# Shared by the window tests (sourced, not a test itself): a private Xvfb server, and waiting for
# the game's window. Expects $work (a temporary folder) and a fail() function.

# Starts Xvfb on a display it picks itself (tests running side by side never share a server) and
# exports DISPLAY. The server goes when the test exits.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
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

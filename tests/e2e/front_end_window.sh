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

# The script only writes the state; the input comes from outside, as a player's does, each step
# once the state says the one before is done.
"$build/dressup" --window 450x800 --data-dir "$work/data" --script "$(live_state_script)" --shot-dir "$work" &
game=$!
wait_for_window
# Frame points scaled by 450/720.
await_state "the title after the splash" 'd["scene"] == "Title"'
click 225 667    # the title's start button, (360, 1068) in the frame
await_state "character select from the title's start button" \
  'd["scene"] == "CharacterSelect" and not d["characterSelect"]["isCharacterLoading"]'
click 225 692    # character select's start button, (360, 1108)
await_state "the dress-up screen from character select's start button" 'd["scene"] == "MainGame" and "dressup" in d'
xdotool key --window "$win" Escape
await_state "the home popup from the Escape key" '"Home" in d["dressup"]["popupPanels"]'
click 225 382    # "Save and leave", (360, 612)
await_state "character select after \"Save and leave\"" \
  'd["scene"] == "CharacterSelect" and "0_1000" in d["prefs"] and d["characterSelect"]["characterSlot"] == 0'
end_game
echo "ok: splash, title, character select, dress-up and home through clicks in a 450x800 window"

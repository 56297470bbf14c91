#!/usr/bin/env bash
# Nothing lost on close, across two runs of the real binary on one data folder: run 1 chooses a
# background and a shirt layer on slot 1 and is ended with SIGTERM (what a window manager or a
# phone sends) without a save; run 2 opens slot 1 on that outfit with the restore offer, restores
# it and saves (the "Saved!" toast), and the draft is gone. Run 3 leaves slot 2 without saving
# after a change and a SIGTERM: nothing of it is kept.
set -euo pipefail
build=${1:?usage: draft_after_sigterm.sh BUILD_DIR}
work=${KEEP_WORK:-$(mktemp -d)}
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

# Plays `script` on slot `slot` and sends SIGTERM once `marker` has been written; waits for the end.
run_until_term() {
  local slot=$1 script=$2 marker=$3
  "$build/dressup" --headless --data-dir "$work/data" --scene MainGame --slot "$slot" \
    --script "$script" --shot-dir "$work" &
  pid=$!
  for _ in $(seq 1 600); do
    [ -s "$work/$marker" ] && break
    kill -0 "$pid" 2>/dev/null || fail "run on slot $slot ended before the signal"
    sleep 0.1
  done
  [ -s "$work/$marker" ] || fail "no $marker after a minute"
  sleep 0.2
  kill -TERM "$pid"
  local rc=0
  wait "$pid" || rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "SIGTERM ended the run on slot $slot with status $rc"
}

# Long enough that only the signal ends it.
wait_for_the_signal='seconds 600
seconds 600
seconds 600'

cat >"$work/run1.txt" <<SCRIPT
frames 5
reveal Menu23
tap Menu23
reveal Item23004
tap Item23004
reveal Menu10
tap Menu10
frames 5
tap LayerToggle
frames 5
dump changed.json
$wait_for_the_signal
SCRIPT
run_until_term 0 "$work/run1.txt" changed.json

cat >"$work/run2.txt" <<SCRIPT
frames 5
dump offer.json
shot offer.png
tap DraftRestoreButton
frames 5
dump restored.json
tap SaveButton
frames 5
tap SaveYesButton
frames 5
dump saved.json
SCRIPT
"$build/dressup" --headless --data-dir "$work/data" --scene MainGame --slot 0 --script "$work/run2.txt" \
  --shot-dir "$work" || fail "the second run exited with $?"

cat >"$work/run3.txt" <<SCRIPT
frames 5
reveal Menu23
tap Menu23
reveal Item23002
tap Item23002
frames 5
dump changed3.json
$wait_for_the_signal
SCRIPT
run_until_term 1 "$work/run3.txt" changed3.json

cat >"$work/run4.txt" <<SCRIPT
frames 5
dump offer4.json
tap DraftRestoreButton
frames 5
tap HomeButton
frames 5
tap LeaveButton
frames 10
dump left.json
SCRIPT
"$build/dressup" --headless --data-dir "$work/data" --scene MainGame --slot 1 --script "$work/run4.txt" \
  --shot-dir "$work" || fail "the fourth run exited with $?"

python3 - "$work" <<'PY' || fail "dump check"
import json, sys, os
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n)))
def chosen(d, c):
    return next(e["UID"] for e in d["dressup"]["selection"] if e["category"] == c)
drafts = lambda d: sorted(k for k in d["prefs"] if k.startswith("draft_"))

changed, offer, restored, saved = (load(n) for n in ("changed.json", "offer.json", "restored.json", "saved.json"))
assert chosen(changed, 23) == 23004 and changed["dressup"]["layerState"]["10"] == 0, changed["dressup"]
assert offer["dressup"]["popupPanels"] == ["Draft"], offer["dressup"]["popupPanels"]
assert chosen(offer, 23) == 23004, "the draft shows behind the offer"
assert offer["dressup"]["layerState"]["10"] == 0, offer["dressup"]["layerState"]
assert "0_23000" not in offer["prefs"], "run 1 saved without being asked"
assert restored["dressup"]["popupPanels"] == [], restored["dressup"]["popupPanels"]
assert chosen(restored, 23) == 23004
assert saved["prefs"]["0_23000"] == "23004" and saved["prefs"]["layer_0_10000"] == "0", saved["prefs"]
assert drafts(saved) == [], drafts(saved)
assert saved["ads"]["toast"] == "Saved!", saved["ads"]["toast"]

offer4, left = load("offer4.json"), load("left.json")
assert offer4["dressup"]["popupPanels"] == ["Draft"] and chosen(offer4, 23) == 23002, offer4["dressup"]["popupPanels"]
assert left["scene"] == "CharacterSelect", left["scene"]
assert drafts(left) == [] and "1_23000" not in left["prefs"], drafts(left)
PY
echo "drafts: a SIGTERM keeps the unsaved outfit, the next run offers it, a save or a leave ends it"

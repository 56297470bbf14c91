#!/usr/bin/env bash
# The game from its first screen, across two runs of the real binary on one data folder, through
# real input only: run 1 goes splash -> title -> character select -> dress-up, switches the shirt's
# layer off, saves and quits; run 2 goes the same way to slot 1 and finds the preview, then the
# dress-up screen, showing the same outfit with the switch off, and a save keeps the stored switch.
# Also: --slot past the open slots is refused.
set -euo pipefail
build=${1:?usage: front_end_two_runs.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

# Splash (about 3.7 s), title, character select.
front='seconds 4
dump title.json
tap TitleStartButton
frames 10'

cat >"$work/run1.txt" <<SCRIPT
$front
tap StartButton
frames 10
reveal Menu10
tap Menu10
reveal Item10002
tap Item10002
frames 5
tap LayerToggle
frames 5
dump dressed.json
tap SaveButton
frames 5
tap SaveYesButton
frames 5
quit
SCRIPT
"$build/dressup" --headless --data-dir "$work/data" --script "$work/run1.txt" --shot-dir "$work" \
  || fail "the first run exited with $?"

cat >"$work/run2.txt" <<SCRIPT
$front
dump preview.json
tap Previews/0
frames 3
dump tapped.json
tap StartButton
frames 10
dump reopened.json
tap SaveButton
frames 5
tap SaveYesButton
frames 5
dump saved.json
SCRIPT
"$build/dressup" --headless --data-dir "$work/data" --script "$work/run2.txt" --shot-dir "$work" \
  || fail "the second run exited with $?"

python3 - "$work" <<'PY' || fail "dump check"
import json, sys, os
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n)))
title = load("title.json")
assert title["scene"] == "Title", title["scene"]
assert title["title"]["animation"] == "idle_02", title["title"]
assert title["device"]["openedUrls"] == [], title["device"]
dressed, preview, reopened, saved = (load(n) for n in ("dressed.json", "preview.json", "reopened.json", "saved.json"))
tapped = next(p for p in load("tapped.json")["characterSelect"]["previews"] if p["active"])
assert tapped["animation"] == "pose1", tapped["animation"]  # a tap on the preview plays its tap pose
look = lambda slots: {s["slot"]: s.get("sprite") for s in slots}
worn = look(dressed["dressup"]["slots"])
assert worn["shirt"] == "Sprites/10002_1", worn["shirt"]
assert dressed["prefs"].get("layer_0_10000") is None, "saved before the save button?"
sel = preview["characterSelect"]
assert sel["characterSlot"] == 0 and sel["layerState"]["10"] == 0, sel["layerState"]
shown = next(p for p in sel["previews"] if p["active"])
# The preview shows what the dress-up screen showed when it was saved, slot for slot.
assert look(shown["slots"]) == worn, {k: (v, look(shown["slots"]).get(k)) for k, v in worn.items() if look(shown["slots"]).get(k) != v}
assert look(reopened["dressup"]["slots"]) == worn, "the dress-up screen of run 2 differs"
assert saved["prefs"]["layer_0_10000"] == "0", saved["prefs"]["layer_0_10000"]
PY

# Only open slots can be dressed: a fresh install has two.
set +e
"$build/dressup" --headless --data-dir "$work/fresh" --scene MainGame --slot 5 --frames 3 2>"$work/err.txt"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--slot 5 with two open slots exited with $rc"
grep -q "open character slots" "$work/err.txt" || fail "no clear message: $(cat "$work/err.txt")"
echo "front end: two runs agree, the layer switch survives, --slot is bounded"

#!/usr/bin/env bash
# The stylist's tools played by the automation driver on the headless binary (tools/stylist.script):
# long-press locks, seeded shuffles that repeat run after run, undo and redo, the wheel and a pinch,
# and one sticker thrown onto the bin.
set -euo pipefail
build=${1:?usage: stylist_script.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

for run in a b; do
  "$build/dressup" --headless --scene MainGame --shuffle-seed 7 --data-dir "$work/data_$run" \
    --script "$root/tools/stylist.script" --shot-dir "$work/$run" || fail "run $run exited with $?"
done
"$build/dressup" --headless --scene MainGame --shuffle-seed x --frames 1 2>/dev/null && fail "a bad seed was taken"

python3 - "$work" <<'PY' || fail "dump check"
import json, sys, os
w = sys.argv[1]
def load(run, name): return json.load(open(os.path.join(w, run, name)))["dressup"]
a, b = load("a", "07_redone.json"), load("b", "07_redone.json")
assert a["selection"] == b["selection"], "the same seed shuffled differently"
assert a["shuffle"]["locks"] == [1, 3] and a["shuffle"]["seed"] == 7, a["shuffle"]
assert a["shuffle"]["pet"] and a["shuffle"]["background"] and not a["shuffle"]["pose"], a["shuffle"]
assert a["history"]["position"] == 3 and not a["history"]["canRedo"], a["history"]
sel = {e["category"]: e for e in a["selection"]}
assert sel[1]["UID"] == 1001 and sel[3]["UID"] == 3001, "a locked category changed"
assert not (sel[12]["index"] >= 0 and sel[13]["index"] >= 0), "a skirt with pants"
z = load("a", "09_zoomed.json")["zoom"]
assert z["scale"] == 2.5, z
left = load("a", "13_one_sticker_left.json")
before = len(a["stickers"]) + 2
assert len(left["stickers"]) == before - 1, (left["stickers"], before)
assert left["zoom"]["scale"] == 1 and not left["stickerBin"]["shown"], left
PY
echo "stylist tools: ok"

#!/usr/bin/env bash
# Photo mode and the photo import on the headless binary: tools/photo.script takes a photo, saves it
# into the gallery folder, shares it and imports it into the second slot; then a second installation
# is started with --import on the saved photo and confirms it into its first slot. Both records must
# be the photographed outfit, key for key.
set -euo pipefail
build=${1:?usage: photo_script.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

"$build/dressup" --headless --scene MainGame --data-dir "$work/data" --gallery-dir "$work/gallery" \
  --cache-dir "$work/cache" --photo-time 20261224-183000 \
  --script "$root/tools/photo.script" --shot-dir "$work" || fail "the photo script exited with $?"
photo="$work/gallery/dressupScreenshots/Screenshot_20261224-183000_dressup.png"
[ -s "$photo" ] || fail "no picture in the gallery"
cmp -s "$photo" "$work/cache/dressupTempImage.png" || fail "the shared file is not the saved photo"

cat >"$work/confirm.txt" <<'SCRIPT'
frames 3
dump import.json
tap ImportConfirmButton
frames 2
dump imported.json
SCRIPT
"$build/dressup" --headless --data-dir "$work/other" --import "$photo" \
  --script "$work/confirm.txt" --shot-dir "$work" || fail "the --import run exited with $?"

python3 - "$work" <<'PY' || fail "the records differ"
import json, sys
w = sys.argv[1]
shared = json.load(open(f"{w}/photo-04-shared.json"))
assert shared["device"]["shares"][0]["files"] == [f"{w}/cache/dressupTempImage.png"], shared["device"]
assert json.load(open(f"{w}/import.json"))["photoImport"]["shown"] is True
def record(prefs, slot):
    out = {}
    for k, v in prefs.items():
        parts = k.split("_")
        if parts[0] == "layer" and parts[1] == str(slot): out["layer_" + parts[2]] = v
        elif len(parts) == 2 and parts[0] == str(slot): out[parts[1]] = v
    return out
first = json.load(open(f"{w}/photo-07-imported.json"))["prefs"]
other = json.load(open(f"{w}/imported.json"))["prefs"]
in_slot2, in_other = record(first, 1), record(other, 0)
assert len(in_slot2) == 27, in_slot2
assert in_slot2 == in_other, (in_slot2, in_other)
assert in_slot2["10000"] == "10002" and in_slot2["22000"].startswith("22001,"), in_slot2
PY
echo "photo script: photo saved, shared and imported twice"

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
# A bad photo option is refused before anything starts, naming the option.
for bad in "--photo-time 2026-12-24" "--gallery-permission maybe" "--share mail" "--app-settings 1"; do
  set +e
  out=$("$build/dressup" --headless --frames 1 --data-dir "$work/bad" $bad 2>&1)
  rc=$?
  set -e
  [ $rc -eq 2 ] || fail "$bad: exit status $rc, not 2"
  grep -q -- "${bad%% *}" <<<"$out" || fail "$bad: the message does not name the option: $out"
done
# A FIFO given to --import is refused at once, never waited on for a writer.
mkfifo "$work/fifo.png"
printf 'frames 5\ndump fifo.json\n' >"$work/fifo.txt"
timeout 60 "$build/dressup" --headless --scene CharacterSelect --data-dir "$work/fifo" --import "$work/fifo.png" \
  --script "$work/fifo.txt" --shot-dir "$work/fifo" || fail "the FIFO import run exited with $? (124: it froze)"
python3 - "$work/fifo/fifo.json" <<'PY' || fail "FIFO import"
import json, sys
imp = json.load(open(sys.argv[1]))["photoImport"]
assert imp["lastResult"] == "refused" and "not a regular file" in imp["lastDetail"], imp
PY
echo "photo script: photo saved, shared and imported twice; bad photo options and a FIFO refused"

#!/usr/bin/env bash
# Photo mode in a real X window (Xvfb): the window's own device forms, as a player meets them. A
# photo is taken and saved into the pictures folder, and sharing opens the engine-drawn share panel
# (whose actions hand the file to the desktop); its close button, or the back key, puts it away and
# leaves photo mode open.
set -euo pipefail
build=${1:?usage: photo_window.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/x11.bash"
start_xvfb

# A window's photo is written and shared on the desktop's own time, not in a set number of frames:
# each step waits (reveal) until what it taps next is on screen.
cat >"$work/photo.txt" <<'SCRIPT'
seconds 1.5
tap CameraButton
reveal PhotoSaveButton
tap PhotoSaveButton
reveal GalleryOkButton
dump saved.json
tap GalleryOkButton
tap PhotoShareButton
reveal ShareCloseButton
shot share.png
dump shared.json
tap ShareCloseButton
frames 2
dump closed.json
tap PhotoShareButton
reveal ShareCloseButton
back
frames 2
dump back.json
SCRIPT
"$build/dressup" --scene MainGame --window 450x800 --data-dir "$work/data" --gallery-dir "$work/Pictures" \
  --cache-dir "$work/cache" --photo-time 20261224-183000 --script "$work/photo.txt" --shot-dir "$work" \
  || fail "the game exited with $?"
[ -s "$work/Pictures/dressupScreenshots/Screenshot_20261224-183000_dressup.png" ] || fail "no picture in the pictures folder"
python3 - "$work" <<'PY' || fail "the photo states are not as a player would see them"
import json, sys
w = sys.argv[1]
def load(n): return json.load(open(f"{w}/{n}"))
def shown(j, name):
    def walk(o):
        if o["name"] == name: return o["active"]
        for c in o.get("children", []):
            r = walk(c)
            if r is not None: return r
    for o in j["objects"]:
        r = walk(o)
        if r is not None: return r
    return None
saved = load("saved.json")
assert saved["photo"]["state"] == "notice", saved["photo"]
assert saved["device"]["gallery"][0]["written"] is True
shared = load("shared.json")
assert shared["device"]["shares"][0]["files"] == [f"{w}/cache/dressupTempImage.png"]
assert shown(shared, "SharePanel") is True
assert shown(load("closed.json"), "SharePanel") is False
back = load("back.json")
assert shown(back, "SharePanel") is False and back["photo"]["state"] == "shown", back["photo"]
assert len(back["device"]["shares"]) == 2
PY
echo "ok: a photo saved to the pictures folder and shared through the window's share panel"

#!/usr/bin/env bash
# The dress-up screen under odd timings, played by the automation driver on the headless binary
# with real input: two clicks in one frame (the driver's down/up lines run in the same frame), a
# list change in the frame after an ad closes, the back key in the frame of an unlock, taps during
# a slide, a notch and a banner over the side panel; then stickers across two runs.
set -euo pipefail
build=${1:?usage: dressup_races.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

# play NAME [game options...]: runs $work/NAME.txt on a fresh data folder (or the one named by $data).
play() {
  local name=$1
  shift
  "$build/dressup" --headless --scene MainGame --data-dir "${data:-$work/$name.data}" \
    --script "$work/$name.txt" --shot-dir "$work" "$@" || fail "$name: the run exited with $?"
}
check() { python3 - "$work" "$@" || fail "$1"; }

# Five tickets from the gift, and the gift's toast window let pass.
tickets='seconds 1.5
tap TicketButton
tap FreeGiftButton
tap SkipCloseButton
seconds 3.2'

# 1. A notch of 80 pixels and the banner: colour 1 is reached, not the Home button over it.
cat >"$work/notch.txt" <<'SCRIPT'
seconds 1.5
reveal Menu7
tap Menu7
seconds 0.2
tap HairColor1
frames 2
dump notch.json
SCRIPT
play notch --safe-top 80
check notch <<'PY'
import json, sys
d = json.load(open(sys.argv[1] + "/notch.json"))
assert d["ads"]["bannerLoaded"] and not d["ads"]["isPopup"], d["ads"]
assert d["dressup"]["selection"][6]["hairColor"] == 1, d["dressup"]["selection"][6]
assert d["dressup"]["viewScale"] < 1, d["dressup"]["viewScale"]
PY
echo "ok 1: under a notch and the banner the hair colours take their taps"

# 2. The interstitial for Body 1007 closed, and the eye list opened in the next frame.
cat >"$work/grant.txt" <<'SCRIPT'
seconds 1.5
tap Item1007
frames 3
down AdClose
up AdClose
tap Menu3
frames 3
dump grant.json
tap WearButton
frames 2
dump worn.json
SCRIPT
play grant
check grant <<'PY'
import json, sys
for f in ("grant", "worn"):
    d = json.load(open(sys.argv[1] + "/" + f + ".json"))
    g, prefs = d["dressup"], d["prefs"]
    assert g["currentMainMenu"] == 3, g["currentMainMenu"]
    assert g["selection"][0]["UID"] == 1007 and g["selection"][2]["UID"] == 3001, g["selection"][:3]
    assert g["gridMarked"] == [3001], g["gridMarked"]
    assert [k for k in prefs if k.startswith("item_")] == ["item_1007"], prefs
PY
echo "ok 2: the grant is the tapped item, whatever list shows when it lands"

# 3. Two locked items clicked in one frame: one ticket, the first item.
cat >"$work/twice.txt" <<SCRIPT
$tickets
down Item1007
up Item1007
down Item1008
up Item1008
frames 3
dump twice.json
SCRIPT
play twice
check twice <<'PY'
import json, sys
d = json.load(open(sys.argv[1] + "/twice.json"))
p = d["prefs"]
assert p["skipTicket"] == 4, p
assert [k for k in p if k.startswith("item_")] == ["item_1007"], p
assert d["dressup"]["popupPanels"] == ["GetItem"], d["dressup"]["popupPanels"]
PY
echo "ok 3: two clicks in one frame spend one ticket"

# 4. A ticket unlock and the back key in one frame; then "Wear it", then the save popup.
cat >"$work/back.txt" <<SCRIPT
$tickets
down Item1007
up Item1007
back
frames 2
dump back1.json
tap WearButton
frames 2
dump back2.json
tap SaveButton
frames 2
dump back3.json
SCRIPT
play back
check back <<'PY'
import json, sys
want = {"back1": ["GetItem"], "back2": [], "back3": ["Save"]}
for f, panels in want.items():
    d = json.load(open(sys.argv[1] + "/" + f + ".json"))
    assert d["dressup"]["popupPanels"] == panels, (f, d["dressup"]["popupPanels"])
    assert d["ads"]["isPopup"] == bool(panels), (f, d["ads"]["isPopup"])
PY
echo "ok 4: one panel at a time"

# 5 and 6. A category change during a slide, a hide tap during a slide, a pose through the hair lists.
cat >"$work/slides.txt" <<'SCRIPT'
frames 3
reveal Menu11
tap Menu9
tap Menu11
seconds 0.3
dump slide.json
tap HideToggle
tap HideToggle
seconds 0.3
dump hidden.json
tap HideToggle
seconds 0.3
dump shown.json
reveal Menu24
tap Menu24
reveal Menu9
tap Menu9
reveal Menu10
tap Menu10
frames 2
dump pose.json
SCRIPT
play slides --ad-fill never
check slides <<'PY'
import json, sys
load = lambda f: json.load(open(sys.argv[1] + "/" + f + ".json"))["dressup"]
s = load("slide")
assert s["currentMainMenu"] == 11 and s["sidePanelX"] == -222 and not s["colorPanelShown"], s["sidePanelX"]
h = load("hidden")
assert h["gameUIY"] == -470 and h["hideToggleOn"], (h["gameUIY"], h["hideToggleOn"])
v = load("shown")
assert v["gameUIY"] == 0 and not v["hideToggleOn"], (v["gameUIY"], v["hideToggleOn"])
assert load("pose")["animation"] == "idle", load("pose")["animation"]
PY
echo "ok 5, 6: slides end where the screen wants them; the pose ends after the hair lists"

# 7 and 8. Three stickers at free spots, one dragged under the grid, saved with the grid hidden;
# the next run shows them where they were. Then one stored far away comes back inside.
cat >"$work/stickers.txt" <<'SCRIPT'
frames 3
reveal Menu22
tap Menu22
reveal Item22001
tap Item22001
tap Item22001
tap Item22002
drag CoordiView/Accessories/22002 360 1150
frames 2
dump placed.json
tap HideToggle
seconds 0.3
tap SaveButton
frames 2
tap SaveYesButton
frames 2
SCRIPT
data=$work/stickers.data play stickers --ad-fill never
printf 'frames 3\ndump reopened.json\n' >"$work/reopen.txt"
data=$work/stickers.data play reopen --ad-fill never
sqlite3 "$work/stickers.data/prefs.sqlite" "update prefs set value = '22001,1e38,1e38|22002,-4,-40' where key = '0_22000'"
printf 'frames 3\ndump far.json\n' >"$work/far.txt"
data=$work/stickers.data play far --ad-fill never
check stickers <<'PY'
import json, sys, math
load = lambda f: json.load(open(sys.argv[1] + "/" + f + ".json"))["dressup"]
placed, reopened, far = load("placed")["stickers"], load("reopened")["stickers"], load("far")["stickers"]
assert len(placed) == 3 and len(reopened) == 3, (placed, reopened)
for a, b in zip(placed, reopened):
    assert a["name"] == b["name"] and abs(a["x"] - b["x"]) < 1e-4 and abs(a["y"] - b["y"]) < 1e-4, (a, b)
for i, a in enumerate(placed):
    for b in placed[:i]:
        assert math.hypot(a["x"] - b["x"], a["y"] - b["y"]) >= 1, (a, b)
# The one dragged under the grid stands above the menu (its top is at world y -1.7).
assert placed[2]["y"] > -1.7, placed[2]
for s in far:
    assert -3.6 < s["x"] < 3.6 and -1.7 < s["y"] < 4.2, s
PY
echo "ok 7, 8: stickers keep their places across a hidden grid and a restart, and stay in the view"

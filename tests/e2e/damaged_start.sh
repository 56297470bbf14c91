#!/usr/bin/env bash
# Starts that meet damaged files, on the real binary: a settings row that cannot be read costs only
# itself (the readable settings are kept, only the broken one is written again), the skeleton
# viewer refuses a broken rig with the loader's message, as the game refuses a broken catalogue, and
# a screen asked for by a name the game has none of is refused with the names it has.
set -euo pipefail
build=${1:?usage: damaged_start.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
db=$work/data/prefs.sqlite
rows() { sqlite3 -separator ' ' "$db" 'select key, type, value from prefs order by key' | tr '\n' ';'; }

# A first run stores the defaults; the player then has 7 slots and the music off.
"$build/dressup" --headless --data-dir "$work/data" --frames 5 || fail "first run exited with $?"
sqlite3 "$db" "update prefs set value = 7 where key = 'characterSlotMax'; update prefs set value = 0 where key = 'musicOn'"
# The version row is damaged: an int row that holds no number reads as absent.
sqlite3 "$db" "update prefs set type = 'int', value = 'abc' where key = 'gameVer'"
"$build/dressup" --headless --data-dir "$work/data" --frames 5 || fail "second run exited with $?"
expected="characterSlotMax int 7;gameVer string 1.0.5;musicOn int 0;soundOn int 1;"
[ "$(rows)" = "$expected" ] || fail "after a damaged version row the store holds $(rows)"
# A missing setting alone is written; nothing else is touched.
sqlite3 "$db" "delete from prefs where key = 'soundOn'"
"$build/dressup" --headless --data-dir "$work/data" --frames 5 || fail "third run exited with $?"
[ "$(rows)" = "$expected" ] || fail "after a missing sound row the store holds $(rows)"
echo "ok: a damaged or missing setting costs only itself"

# The viewer and a rig whose slot names a bone that is not there.
cp -r "$build/assets" "$work/pack"
python3 - "$work/pack/Skeletons/character.json" <<'PY'
import json, sys
p = sys.argv[1]
rig = json.load(open(p))
rig["slots"][1]["bone"] = "no_such_bone"
json.dump(rig, open(p, "w"))
PY
set +e
msg=$("$build/dressup" --headless --assets "$work/pack" --data-dir "$work/data2" \
  --view Skeletons/character.json --frames 5 2>&1 >/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a broken rig in the viewer exited with $rc, not 1"
echo "$msg" | grep -q '^dressup: Skeletons/character.json: slots\[1\]\.bone: .*no_such_bone' ||
  fail "no message naming the file, the JSON path and what was expected: $msg"
set +e
msg=$("$build/dressup" --headless --data-dir "$work/data2" --view Skeletons/none.json --frames 5 2>&1 >/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] && echo "$msg" | grep -q 'Skeletons/none.json: cannot read' || fail "a missing rig: rc $rc, $msg"
"$build/dressup" --headless --data-dir "$work/data2" --view Skeletons/character.json --frames 5 ||
  fail "the sound rig exited with $?"
echo "ok: the viewer names a broken rig and exits 1: $(echo "$msg" | head -n1)"

set +e
msg=$("$build/dressup" --headless --data-dir "$work/data3" --scene Mainame --frames 5 2>&1 >/dev/null)
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "an unknown --scene exited with $rc, not 2"
echo "$msg" | grep -qF 'no scene named "Mainame" (the game'"'"'s screens: Splash Title CharacterSelect MainGame)' ||
  fail "an unknown --scene did not name the screens there are: $msg"
echo "ok: an unknown screen is refused with the names there are"

#!/usr/bin/env bash
# A full disk at launch, on a tiny tmpfs: the store cannot make its log, so the run starts with the
# stored values and refuses writes; once space returns, the open is tried again and the outfit saved
# while the disk was full reaches the file without another tap. Mounting needs root (as CI runs);
# elsewhere the case is skipped, saying so.
set -euo pipefail
build=${1:?usage: full_disk.sh BUILD_DIR}
work=$(mktemp -d)
mnt=$work/disk
game=
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null && wait "$game" 2>/dev/null
  mountpoint -q "$mnt" && umount "$mnt"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

mkdir -p "$mnt"
if ! mount -t tmpfs -o size=512k tmpfs "$mnt" 2>/dev/null; then
  echo "skipped: cannot mount a tmpfs here (needs root)"
  exit 77
fi
data=$mnt/data
"$build/dressup" --headless --scene CharacterSelect --data-dir "$data" --frames 3 || fail "the first start exited with $?"
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null || true   # until the disk is full

cat >"$work/save.txt" <<'SCRIPT'
seconds 1.5
reveal Menu10
tap Menu10
reveal Item10002
tap Item10002
tap SaveButton
tap SaveYesButton
frames 3
dump saved.json
seconds 600
SCRIPT
"$build/dressup" --headless --scene MainGame --slot 0 --data-dir "$data" --script "$work/save.txt" \
  --shot-dir "$work" 2>"$work/game.log" &
game=$!
for _ in $(seq 200); do [ -s "$work/saved.json" ] && break; sleep 0.05; done
[ -s "$work/saved.json" ] || fail "the game did not get to the save: $(cat "$work/game.log")"
grep -q "can be read but not written" "$work/game.log" || fail "the full disk was not met at the start: $(cat "$work/game.log")"
python3 - "$work/saved.json" <<'PY' || fail "the save while the disk was full"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["prefs"]["0_10000"] == "10002", d["prefs"].get("0_10000")
assert d["prefs"]["gameVer"] == "1.0.5"  # the stored values were read, not a fresh start
PY

rm "$mnt/filler"   # space returns
stored=
for _ in $(seq 200); do
  grep -q "takes writes again" "$work/game.log" && stored=1 && break
  sleep 0.05
done
[ -n "$stored" ] || fail "the store never took writes again: $(cat "$work/game.log")"
kill -9 "$game"; wait "$game" 2>/dev/null || true; game=
[ "$(sqlite3 "$data/prefs.sqlite" "select value from prefs where key='0_10000'")" = 10002 ] ||
  fail "the outfit saved on the full disk is not in the file"
[ "$(sqlite3 "$data/prefs.sqlite" "select count(*) from prefs where key like '0\_%' escape '\\'")" -ge 24 ] ||
  fail "the outfit record is not whole in the file"
echo "ok: a full disk at launch heals: the outfit saved meanwhile is stored once space returns"

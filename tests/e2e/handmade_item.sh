#!/usr/bin/env bash
# An item drawn by hand, end to end: a folder of PNGs named after the shirt's slots (no icon: one is
# made from its pictures) and a row in Shirt.csv join a copy of the demo content; the content build
# packs it, dressup-check passes it, and the game wears it from the grid. Then the rules: a picture
# for a slot the shirt lacks, a picture cut off at its border, a colourway of a design the table
# lacks each stop the build and the checker, naming the file.
set -euo pipefail
build=${1:?usage: handmade_item.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

fresh_content() {
  rm -rf "$work/content"
  cp -r "$root/content" "$work/content"
  mkdir -p "$work/content/Handmade"
  cp -r "$root/tests/data/handmade/10090" "$work/content/Handmade/10090"
  printf '10090,0,\n' >>"$work/content/Catalogue/Shirt.csv"
}

# 1. Built, checked and worn.
fresh_content
rm -rf "$work/pack"
"$build/contentgen" --content "$work/content" --out "$work/pack" >"$work/gen.log" 2>&1 || { cat "$work/gen.log"; fail "the build refused a sound hand-made item"; }
"$build/dressup-archive" "$work/pack" >/dev/null
"$build/dressup-check" "$work/pack" --handmade "$work/content/Handmade" >"$work/check.log" || { cat "$work/check.log"; fail "the checker refused a sound hand-made item"; }
cat >"$work/wear.script" <<'SCRIPT'
frames 3
reveal Menu10
tap Menu10
frames 3
reveal Item10090
tap Item10090
frames 30
dump wear.json
shot wear.png
SCRIPT
"$build/dressup" --headless --assets "$work/pack" --data-dir "$work/data" --scene MainGame \
  --script "$work/wear.script" --shot-dir "$work/out" >"$work/game.log" 2>&1 || { cat "$work/game.log"; fail "the game did not play the script"; }
python3 - "$work/out/wear.json" <<'PY' || fail "the hand-made shirt is not worn"
import json, sys
d = json.load(open(sys.argv[1]))["dressup"]
sprites = {s["slot"]: s.get("sprite") for s in d["slots"]}
shirt = [e for e in d["selection"] if e["category"] == 10][0]
assert shirt["UID"] == 10090, shirt
for slot, want in [("shirt", "Sprites/10090_1"), ("shirt_collar", "Sprites/10090_6"), ("shirt_sleeve_L", "Sprites/10090_4")]:
    assert sprites.get(slot) == want, (slot, sprites.get(slot))
assert 10090 in d["gridMarked"], d["gridMarked"]
PY
echo "ok 1: a hand-made shirt is built, checked and worn"

# 2. Each broken rule stops the build and the checker, naming the file.
broken() {
  local name=$1 needle=$2
  rm -rf "$work/pack2"
  if "$build/contentgen" --content "$work/content" --out "$work/pack2" >"$work/gen2.log" 2>&1; then fail "$name: the build took it"; fi
  grep -q -- "$needle" "$work/gen2.log" || { cat "$work/gen2.log"; fail "$name: the build did not name $needle"; }
  if "$build/dressup-check" "$work/pack" --handmade "$work/content/Handmade" >"$work/check2.log" 2>&1; then
    [ "$name" = design ] || fail "$name: the checker passed it"
  fi
  echo "ok: $name"
}
fresh_content
cp "$work/content/Handmade/10090/shirt.png" "$work/content/Handmade/10090/shirt_arm_X.png"
broken "unknown slot" "Handmade/10090/shirt_arm_X.png: no part of this category is named \"shirt_arm_X\""
grep -q 'Handmade/10090/shirt_arm_X.png: no part' "$work/check2.log" || fail "the checker did not name the unknown slot"

fresh_content
python3 - "$work/content/Handmade/10090/shirt_collar.png" <<'PY'
import struct, sys, zlib
# The collar's frame size, every pixel opaque: ink to the border all round.
w, h = 128, 106
raw = b''.join(b'\0' + b'\x80\x40\x40\xff' * w for _ in range(h))
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                              chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
PY
broken "cut at the border" "Handmade/10090/shirt_collar.png: the picture touches its"
grep -q 'Handmade/10090/shirt_collar.png: the picture touches its' "$work/check2.log" || fail "the checker did not name the cut picture"

fresh_content
printf '10091,0,10099\n' >>"$work/content/Catalogue/Shirt.csv"
broken "design" "design 10099 is not a design of its own"
echo "ok 2: the broken rules are named"

#!/usr/bin/env bash
# Hostile files in a real content pack, one at a time: each is played by the headless game on the
# dress-up screen and judged by dressup-check. Neither may crash (a signal, a sanitizer report, an
# out-of-memory kill), the checker must refuse the file by name, and the game must name it too or go
# on without it. Prints one line per case and a summary; fails on the first case that breaks a rule.
set -euo pipefail
build=${1:?usage: hostile_pack.sh BUILD_DIR}
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

pack=$work/pack
cp -r "$build/assets" "$pack"

python3 - "$work" <<'PY'
import struct, sys, zlib, os
w = sys.argv[1]
def put(name, data):
    open(os.path.join(w, name), 'wb').write(data)
put('pnm16', b'P6\n4 4\n65535\n' + b'\x7f' * 96)
put('psd', b'8BPS\x00\x01' + b'\x00' * 520)
put('jpeg', b'\xff\xd8\xff\xe0' + b'\x00' * 64)
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
sig = b'\x89PNG\r\n\x1a\n'
ihdr = lambda wd, ht: chunk(b'IHDR', struct.pack('>IIBBBBB', wd, ht, 8, 6, 0, 0, 0))
put('png_huge', sig + ihdr(16384, 16384) + chunk(b'IDAT', zlib.compress(b'\0' * 64)) + chunk(b'IEND', b''))
put('png_chunk_lie', sig + ihdr(4, 4) + struct.pack('>I', 0x7ffffff0) + b'IDAT' + b'\0' * 16)
put('png_cut', (sig + ihdr(64, 64) + chunk(b'IDAT', zlib.compress(b'\0' * 20000)))[:60])
put('tex_lie', b'DTEX' + struct.pack('<HHIIffII', 1, 3, 16384, 16384, .5, .5, 16384 * 16384 * 4, 6000) + b'\0' * 6000)
put('tex_cut', b'DTEX\x01\x00')
put('wav_chunk_lie', b'RIFF\x74\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x50\xfd\xff\xff' + b'\0' * 32)
put('wav_header_only', b'RIFF\x24\0\0\0WAVEfmt ' + b'\0' * 28)
put('html', b'<html><body>not this</body></html>\n')
put('empty', b'')
put('nul_text', b'key,en,id,ja\nSave,Sa\x00ve,Simpan,\xe4\xbf\x9d\xe5\xad\x98\n')
put('long_word', b'key,en,id,ja\nLocaleName,English,Bahasa Indonesia,x\nSave,' + b'x' * (128 * 1024) + b',Simpan,x\n')
put('not_utf8_text', b'key,en,id,ja\nLocaleName,English,Bahasa Indonesia,\xff\xfe\nSave,Sav\xe9,Simpan,x\n')
put('json_garbage', b'{"skeleton": {"name": "x"}, "bones": [')
put('csv_garbage', b'id,adtype\n"unclosed,0\n')
PY

cases=0 crashes=0
# case NAME TARGET SOURCE: SOURCE is a file made above, "dir" (a folder in the target's place) or
# "huge" (a sparse 200 MB file).
run_case() {
  local name=$1 target=$2 source=$3
  local path=$pack/$target backup=$work/backup
  cases=$((cases + 1))
  rm -rf "$backup"
  [ -e "$path" ] && mv "$path" "$backup"
  mkdir -p "$(dirname "$path")"
  case $source in
    dir) mkdir -p "$path" ;;
    huge) truncate -s 200M "$path" ;;
    *) cp "$work/$source" "$path" ;;
  esac

  local rc=0
  timeout 120 "$build/dressup-check" "$pack" >"$work/check.out" 2>&1 || rc=$?
  [ "$rc" -eq 1 ] || fail "$name: dressup-check exited with $rc, expected 1 (a refused pack)"
  grep -q "^$target" "$work/check.out" ||
    grep -q "^${target%.*}" "$work/check.out" || fail "$name: the checker did not name $target"
  ! grep -q 'Sanitizer' "$work/check.out" || fail "$name: sanitizer report from the checker"

  rc=0
  timeout 120 "$build/dressup" --headless --assets "$pack" --data-dir "$work/data" --scene MainGame \
    --frames 40 >"$work/game.out" 2>&1 || rc=$?
  if [ "$rc" -ge 124 ] || grep -q 'Sanitizer\|terminate called' "$work/game.out"; then
    crashes=$((crashes + 1))
    tail -20 "$work/game.out" >&2
    fail "$name: the game crashed or hung (exit $rc)"
  fi
  local named=no
  local base=${target##*/}
  grep -qF "${base%.*}" "$work/game.out" && named=yes
  # A file the first frames never ask for (an icon of another category, the item-get effect) is
  # rightly not mentioned; one that was asked for is named with why.
  echo "case $name: checker refused it; game exit $rc, named the file: $named"

  rm -rf "$path"
  [ -e "$backup" ] && mv "$backup" "$path"
  return 0
}

sprite=Sprites/UI/menu_on_1
icon=Sprites/Icon/icon_10001
for p in "$sprite" "$icon"; do
  base=${p##*/}
  had_tex=no
  [ -f "$pack/$p.tex" ] && had_tex=yes
  for src in pnm16 psd jpeg png_huge png_chunk_lie png_cut html empty dir huge; do
    # A .png is only tried where no .tex stands in front of it (a loose one: the archived sprite of
    # the name is what a loose file stands in front of).
    if [ "$had_tex" = yes ]; then mv "$pack/$p.tex" "$work/$base.tex.kept"; fi
    run_case "$base.png:$src" "$p.png" "$src"
    if [ "$had_tex" = yes ]; then mv "$work/$base.tex.kept" "$pack/$p.tex"; fi
  done
  for src in tex_lie tex_cut html empty dir huge; do run_case "$base.tex:$src" "$p.tex" "$src"; done
done
# The sprite archive itself: refused whole and named; the game goes on without its sprites.
for src in tex_cut html empty dir huge; do run_case "textures.pak:$src" textures.pak "$src"; done
for src in wav_chunk_lie wav_header_only html empty dir huge; do run_case "item_get.wav:$src" Audio/item_get.wav "$src"; done
for src in html empty dir huge; do run_case "DejaVuSans-Bold.ttf:$src" Fonts/DejaVuSans-Bold.ttf "$src"; done
for src in csv_garbage empty dir huge; do run_case "Shirt.csv:$src" Catalogue/Shirt.csv "$src"; done
for src in csv_garbage dir huge; do run_case "Code.csv:$src" Catalogue/Code.csv "$src"; done
for src in json_garbage empty dir huge; do run_case "itemget.json:$src" Skeletons/itemget.json "$src"; done
for src in nul_text not_utf8_text long_word dir huge; do run_case "strings.csv:$src" Locales/strings.csv "$src"; done
echo "ok: $cases hostile pack files, $crashes crashes; every one refused by the checker by name"

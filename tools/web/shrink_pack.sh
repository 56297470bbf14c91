#!/usr/bin/env bash
# shrink_pack.sh PACK SPRITE_PNGS: the browser's copy of the pack made smaller, after
# dressup-webpack wrote it (a phone downloads all of it before the first frame).
#  - Sprites: each PNG dressup-webpack left under SPRITE_PNGS is cut to 256 colours by pngquant,
#    which refuses (and writes nothing) where that would fall below its quality floor. Where the
#    result is smaller than the sprite's .tex, it takes the .tex's place: the game loads a .png
#    where no .tex stands.
#  - Fonts: every face is cut down to the characters the pack's texts and the game's own strings
#    use, plus all of Latin-1 and the common punctuation, which covers every text the game shows
#    (numbers, names, messages); the CJK fallback face alone is 4 MB whole.
set -euo pipefail
pack=$1 pngs=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ -d "$pngs" ]; then
  command -v pngquant >/dev/null || { echo "shrink_pack: pngquant is missing (./dev installs it)" >&2; exit 1; }
  # Exit 99 is pngquant's "not within the quality asked": that sprite keeps its .tex.
  find "$pngs" -name '*.png' -print0 |
    xargs -0 -r -P "$(nproc)" -n 24 pngquant --quality 75-100 --speed 3 --strip --force --ext .q.png || true
  before=0 after=0 swapped=0
  while IFS= read -r -d '' q; do
    rel=${q#"$pngs"/}
    rel=${rel%.q.png}
    tex=$pack/$rel.tex
    [ -f "$tex" ] || continue
    t=$(stat -c %s "$tex") s=$(stat -c %s "$q")
    before=$((before + t))
    if [ "$s" -lt "$t" ]; then
      mv "$q" "$pack/$rel.png" && rm "$tex"
      after=$((after + s)) swapped=$((swapped + 1))
    else
      after=$((after + t))
    fi
  done < <(find "$pngs" -name '*.q.png' -print0)
  rm -rf "$pngs"
  echo "shrink_pack: $swapped sprites as 256-colour PNGs, $before -> $after bytes"
fi

chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
find "$pack" -type f \( -name '*.csv' -o -name '*.json' -o -name '*.txt' \) -exec cat {} + > "$chars"
find "$root/src" -type f \( -name '*.cpp' -o -name '*.h' \) -exec cat {} + >> "$chars"
for font in "$pack"/Fonts/*.ttf; do
  [ -f "$font" ] || continue
  pyftsubset "$font" --text-file="$chars" --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122' \
    --layout-features='*' --output-file="$font.subset"
  echo "shrink_pack: $(basename "$font") $(stat -c %s "$font") -> $(stat -c %s "$font.subset") bytes"
  mv "$font.subset" "$font"
done

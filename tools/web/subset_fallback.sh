#!/usr/bin/env bash
# subset_fallback.sh PACK: cuts the pack's CJK fallback face (Fonts/Fallback.ttf, 4 MB) down to the
# characters the pack's own texts use (every table and locale file), which are all the text the game
# shows; the browser build downloads the whole pack before its first frame.
set -euo pipefail
pack=$1
font=$pack/Fonts/Fallback.ttf
[ -f "$font" ] || exit 0
chars=$(mktemp)
trap 'rm -f "$chars" "$font.subset"' EXIT
find "$pack" -type f \( -name '*.csv' -o -name '*.json' -o -name '*.txt' \) -exec cat {} + > "$chars"
pyftsubset "$font" --text-file="$chars" --layout-features='*' --output-file="$font.subset"
echo "subset_fallback: $(stat -c %s "$font") -> $(stat -c %s "$font.subset") bytes"
mv "$font.subset" "$font"

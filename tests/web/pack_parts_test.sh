#!/usr/bin/env bash
# pack_parts_test.sh SOURCE_DIR BUILD_DIR: the browser's first parts of the pack are enough for what
# a player can do before the rest arrives. tools/web/first_part.script (splash, title, settings in
# every language, the quit panel) is played headless on a pack folder of those parts alone and on
# the whole browser pack: every picture must be the same, and the game must name no missing file.
# Then the splash alone on the first part alone.
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
split=$src/tools/web/split_pack.py rules=$src/tools/web/pack_parts.txt pack=$build/web-assets
[ -d "$pack" ] || { echo "pack_parts: no $pack (the web-assets target makes it)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
play() {  # play PACK SCRIPT OUT
  mkdir -p "$3"
  "$build/dressup" --headless --assets "$1" --data-dir "$3/data" --script "$2" --shot-dir "$3" 2>"$3/stderr" >/dev/null ||
    { cat "$3/stderr" >&2; echo "pack_parts: the run on $1 failed" >&2; exit 1; }
}
compare() {  # compare WHOLE PART what
  local failed=0 n=0
  for shot in "$1"/*.png; do
    n=$((n + 1))
    if ! cmp -s "$shot" "$2/$(basename "$shot")"; then
      echo "pack_parts: $(basename "$shot") differs on $3" >&2
      failed=1
    fi
  done
  if grep -q '^dressup:' "$2/stderr"; then
    echo "pack_parts: on $3 the game said:" >&2
    grep '^dressup:' "$2/stderr" >&2
    failed=1
  fi
  [ "$n" -gt 0 ] || { echo "pack_parts: no screenshots" >&2; failed=1; }
  [ "$failed" = 0 ] && echo "pack_parts: $n pictures the same on $3"
  return $failed
}
parts=$(grep -c '^part ' "$rules")
python3 "$split" "$pack" "$rules" --extract "$parts" "$work/first"
python3 "$split" "$pack" "$rules" --extract 1 "$work/splash"
play "$pack" "$src/tools/web/first_part.script" "$work/whole"
play "$work/first" "$src/tools/web/first_part.script" "$work/on-first"
printf 'frames 20\nshot first_01_splash.png\n' > "$work/splash.script"
play "$work/splash" "$work/splash.script" "$work/on-splash"
rc=0
compare "$work/whole" "$work/on-first" "the first $parts parts alone" || rc=1
rm -f "$work"/whole/first_0[2-9]*.png
compare "$work/whole" "$work/on-splash" "the splash's part alone" || rc=1
exit $rc

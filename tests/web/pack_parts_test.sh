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
# The browser's pack is made with the browser build (./dev test and ./dev test-web make it first, and
# say so with DRESSUP_WEB_TEST=1); a desktop build without it has nothing to check.
if [ ! -d "$pack" ]; then
  echo "pack_parts: no $pack (the web-assets target makes it)" >&2
  [ "${DRESSUP_WEB_TEST:-}" = 1 ] && exit 1
  exit 77
fi
export SDL_AUDIODRIVER=dummy
play() {  # play PACK SCRIPT OUT
  mkdir -p "$3"
  "$build/dressup" --headless --assets "$1" --data-dir "$3/data" --script "$2" --shot-dir "$3" 2>"$3/stderr" >/dev/null ||
    { cat "$3/stderr" >&2; echo "pack_parts: the run on $1 failed" >&2; exit 1; }
}
# The files of the parts after the first COUNT: a sound clip among them is, in the browser, read
# when it first plays (later, on a screen that waits for its part); played on a pack without them,
# the game names it missing, which is no fault of the first parts.
later_clips() {
  python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import split_pack
for p in split_pack.split(sys.argv[2], sys.argv[3])[int(sys.argv[4]):]:
    for f in p["files"]:
        if f.endswith(".wav"): print("/" + f + ": missing sound clip")' "$src/tools/web" "$pack" "$rules" "$1"
}
compare() {  # compare WHOLE PART what COUNT
  local failed=0 n=0 said
  for shot in "$1"/*.png; do
    n=$((n + 1))
    if ! cmp -s "$shot" "$2/$(basename "$shot")"; then
      echo "pack_parts: $(basename "$shot") differs on $3" >&2
      failed=1
    fi
  done
  said=$(grep '^dressup:' "$2/stderr" | grep -v -F -f <(later_clips "$4") || true)
  if [ -n "$said" ]; then
    echo "pack_parts: on $3 the game said:" >&2
    echo "$said" >&2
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
compare "$work/whole" "$work/on-first" "the first $parts parts alone" "$parts" || rc=1
rm -f "$work"/whole/first_0[2-9]*.png
compare "$work/whole" "$work/on-splash" "the splash's part alone" 1 || rc=1
exit $rc

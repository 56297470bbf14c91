#!/usr/bin/env bash
# The headless binary as it starts up for real: the language chosen in the dress-up screen's
# settings holds in the next run, the touch canvas matches height on a squat --screen, the scripted
# store's update runs to completion, a services dependency check that reports "missing" writes
# exactly one log line while play goes on, and a timed check answers at the same frame every run.
set -euo pipefail
build=${1:?usage: language_and_services.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

cat >"$work/choose.txt" <<'SCRIPT'
frames 3
tap SettingButton
frames 2
tap LanguageDropdown
tap Option2
frames 2
tap 100 1100
frames 2
dump chosen.json
SCRIPT
"$build/dressup" --headless --scene MainGame --data-dir "$work/data" --screen 1000x1500 \
  --store-update available --store-update-frames 3 --services-deps missing \
  --script "$work/choose.txt" --shot-dir "$work" 2>"$work/first.log" || fail "the first run exited with $?"

cat >"$work/again.txt" <<'SCRIPT'
frames 3
tap SettingButton
frames 2
dump again.json
SCRIPT
"$build/dressup" --headless --scene MainGame --data-dir "$work/data" \
  --script "$work/again.txt" --shot-dir "$work" 2>"$work/second.log" || fail "the second run exited with $?"

[ "$(grep -c 'dependencies' "$work/first.log")" = 1 ] || fail "expected one dependency line: $(cat "$work/first.log")"
grep -qx 'dressup: Could not resolve all app-services dependencies: Missing' "$work/first.log" ||
  fail "dependency line: $(cat "$work/first.log")"
! grep -q 'dependencies' "$work/second.log" || fail "the second run's check reported a problem"

python3 - "$work/chosen.json" "$work/again.json" <<'PY' || fail "dump check"
import json, sys
chosen, again = (json.load(open(p)) for p in sys.argv[1:3])
assert chosen["shell"]["locale"]["selected"] == "ja", chosen["shell"]["locale"]
assert chosen["prefs"]["locale"] == "ja", chosen["prefs"]
touch = chosen["shell"]["touchEffect"]
assert touch["match"] == 1 and touch["screen"] == [100, 1100] and touch["animation"] == "effect", touch
services = chosen["services"]
assert services["dependencyStatus"] == "Missing" and services["app"] is None, services
assert services["update"]["state"] == "done" and services["update"]["completeRequests"] == 1, services
d = again["shell"]["locale"]["dropdown"]
assert again["shell"]["locale"]["selected"] == "ja" and d["value"] == 2 and d["label"] == "日本語", again["shell"]
assert again["shell"]["touchEffect"]["match"] == 0, again["shell"]
assert again["services"]["app"] == "[DEFAULT]" and again["services"]["update"]["state"] == "failed", again["services"]
PY
# Under the fixed clock the check's time is game time: its answer is in the dump of the same frame
# every run (two seconds after it began at the first frame: frame 121), however fast the frames go.
printf 'frames 118\ndump check.json\n' >"$work/deps_before.txt"
printf 'frames 119\ndump check.json\n' >"$work/deps_after.txt"
for run in 1 2; do
  for at in before after; do
    out=$work/deps_${at}_$run
    "$build/dressup" --headless --data-dir "$out/data" --services-deps-seconds 2 \
      --script "$work/deps_$at.txt" --shot-dir "$out" || fail "the timed check's run $run exited with $?"
    python3 - "$out/check.json" "$at" <<'PY' || fail "timed check, run $run, $at"
import json, sys
d, at = json.load(open(sys.argv[1])), sys.argv[2]
want = (120, None) if at == "before" else (121, "Available")
assert (d["frame"], d["services"]["dependencyStatus"]) == want, (d["frame"], d["services"])
PY
  done
done

echo "ok: language kept across runs, squat screen, scripted store, one dependency line, the check's answer at its frame"

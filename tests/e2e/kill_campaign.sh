#!/usr/bin/env bash
# The real binary killed at every write SQLite makes while it takes the ticket gift, opens slots and
# unlocks items with tickets, saves an outfit and imports a photo: after each kill the store opens,
# no outfit record is torn and no ticket is spent without its slot or item (tools/kill_campaign.py;
# `./dev soak N` runs the same check on N random kills).
set -euo pipefail
build=${1:?usage: kill_campaign.sh BUILD_DIR}
exec python3 "$(dirname "$0")/../../tools/kill_campaign.py" --build "$build" --jobs 4

#!/usr/bin/env python3
"""Kills the real game in the middle of its writes and checks what the store kept.

One scripted run on a fresh installation takes the ticket gift, opens two slots and unlocks two
items with tickets, saves an outfit and imports a photo into another slot. strace's fault injection
kills the game (SIGKILL) just before one chosen write of SQLite's (pwrite64); after each kill the
data folder must open, the game must start on it, and:

- no outfit record is torn: every slot holds its record from before the run or the one the whole
  run leaves, never a mix;
- no ticket is lost or given away: the tickets held are the gift's (when it is marked as taken)
  less one for every slot opened and every item unlocked.

  kill_campaign.py --build DIR              every write of the run, once each
  kill_campaign.py --build DIR --kills N    N kills at writes drawn at random (a soak)

Prints kills, torn records and lost tickets; exits 1 when any kill left a fault.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GIFT = 5
FIRST_SLOTS = 2

SCENARIO = """\
frames 3
tap TicketButton
tap FreeGiftButton
tap SkipCloseButton
seconds 3.2
tap AddSlotButton
frames 40
tap AddSlotButton
frames 40
tap StartButton
seconds 1.5
tap Item1007
frames 3
tap WearButton
frames 2
tap Item1008
frames 3
tap WearButton
frames 2
reveal Menu10
tap Menu10
reveal Item10002
tap Item10002
tap SaveButton
tap SaveYesButton
frames 3
tap HomeButton
tap LeaveButton
frames 3
tap Slot1
frames 30
drop photo.png
frames 2
tap ImportConfirmButton
frames 3
"""


class Campaign:
    def __init__(self, build, work):
        self.game = os.path.join(build, "dressup")
        self.work = work
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.script = os.path.join(work, "scenario.txt")
        with open(self.script, "w") as f:
            f.write(SCENARIO)

    def run(self, data, *args, script=None, prefix=()):
        cmd = [*prefix, self.game, "--headless", "--data-dir", data, "--shot-dir", self.work, *args]
        if script:
            cmd += ["--script", script]
        return subprocess.run(cmd, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, errors="replace")

    def prepare(self):
        # The photo to import: tools/photo.script saves one into a gallery of its own.
        p = os.path.join(self.work, "photo")
        # (its drop names the photo relative to the shot folder)
        gallery = os.path.join(self.work, "gallery")
        r = self.run(os.path.join(p, "data"), "--scene", "MainGame", "--gallery-dir", gallery,
                     "--cache-dir", os.path.join(p, "cache"),
                     "--photo-time", "20261224-183000", script=os.path.join(HERE, "photo.script"))
        shot = os.path.join(gallery, "dressupScreenshots", "Screenshot_20261224-183000_dressup.png")
        if r.returncode != 0 or not os.path.isfile(shot):
            sys.exit(f"kill campaign: the photo run failed ({r.returncode}): {r.stderr[-2000:]}")
        shutil.copy(shot, os.path.join(self.work, "photo.png"))
        # A first start stores the default settings: the installation every kill starts from.
        self.seed = os.path.join(self.work, "seed")
        r = self.run(self.seed, "--scene", "CharacterSelect", "--frames", "3")
        if r.returncode != 0:
            sys.exit(f"kill campaign: the first start failed ({r.returncode}): {r.stderr[-2000:]}")
        self.before = read_store(self.seed)
        # The whole run, unkilled: what it leaves, and how many writes it makes.
        whole = self.copy_seed("whole")
        trace = os.path.join(self.work, "whole.trace")
        r = self.run(whole, "--scene", "CharacterSelect", script=self.script,
                     prefix=["strace", "-f", "-qq", "-e", "trace=pwrite64", "-o", trace])
        if r.returncode != 0:
            sys.exit(f"kill campaign: the unkilled run failed ({r.returncode}): {r.stderr[-2000:]}")
        with open(trace) as f:
            self.writes = sum(1 for line in f if "pwrite64(" in line)
        self.after = read_store(whole)
        problems = self.faults(self.after)
        if any(problems) or self.after.get("characterSlotMax") != FIRST_SLOTS + 2:
            sys.exit(f"kill campaign: the unkilled run is not what the campaign expects: {problems} {self.after}")
        if self.writes == 0:
            sys.exit("kill campaign: the unkilled run made no write")

    def copy_seed(self, name):
        folder = os.path.join(self.work, name)
        shutil.copytree(self.seed, folder)
        return folder

    def faults(self, prefs):
        """(torn slots, lost tickets, tickets given away) of one store's values."""
        torn = [s for s in range(20) if record(prefs, s) not in (record(self.before, s), record(self.after, s))]
        gift = GIFT if prefs.get("ticketFree") == 1 else 0
        granted = (prefs.get("characterSlotMax", FIRST_SLOTS) - FIRST_SLOTS) + sum(
            1 for k in prefs if k.startswith("item_"))
        expected = gift - granted
        held = prefs.get("skipTicket", 0)
        return torn, max(0, expected - held), max(0, held - expected)

    def kill_at(self, n):
        """One run killed just before write n; what the store kept, as a result dict."""
        data = self.copy_seed(f"kill{n}-{random.getrandbits(32):08x}")
        try:
            r = self.run(data, "--scene", "CharacterSelect", script=self.script,
                         prefix=["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=pwrite64", "-e",
                                 f"inject=pwrite64:signal=SIGKILL:when={n}"])
            result = {"write": n, "killed": r.returncode in (-9, 137)}
            try:
                prefs = read_store(data)
            except sqlite3.Error as e:
                result.update(opened=False, error=str(e), torn=[], lost=0, given=0)
                return result
            torn, lost, given = self.faults(prefs)
            # The game starts on what the kill left and keeps it.
            again = self.run(data, "--scene", "CharacterSelect", "--frames", "3")
            result.update(opened=again.returncode == 0, torn=torn, lost=lost, given=given,
                          error=again.stderr[-500:] if again.returncode else "")
            return result
        finally:
            shutil.rmtree(data, ignore_errors=True)


def read_store(folder):
    """Every key of the data folder's store, read the way SQLite recovers it after a kill."""
    path = os.path.join(folder, "prefs.sqlite")
    if not os.path.isfile(path):
        return {}
    db = sqlite3.connect(path)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            raise sqlite3.DatabaseError(f"integrity check: {check}")
        return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}
    finally:
        db.close()


def record(prefs, slot):
    """One slot's outfit record: its category values and layer switches."""
    own = re.compile(rf"^(?:layer_)?{slot}_\d+$")
    return {k: v for k, v in prefs.items() if own.match(k)}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="the build folder with the dressup binary")
    ap.add_argument("--kills", type=int, default=0, help="random kills (default: every write once)")
    ap.add_argument("--jobs", type=int, default=max(1, min(6, (os.cpu_count() or 2) - 1)))
    ap.add_argument("--seed", type=int, default=None, help="the random draw's seed")
    args = ap.parse_args()
    if shutil.which("strace") is None:
        sys.exit("kill campaign: strace is needed (./dev setup installs it)")
    with tempfile.TemporaryDirectory(prefix="dressup-kills-") as work:
        c = Campaign(os.path.abspath(args.build), work)
        c.prepare()
        if args.kills > 0:
            draw = random.Random(args.seed)
            points = [draw.randint(1, c.writes) for _ in range(args.kills)]
        else:
            points = list(range(1, c.writes + 1))
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(c.kill_at, points))
    kills = sum(1 for r in results if r["killed"])
    torn = sum(len(r["torn"]) for r in results)
    lost = sum(r["lost"] for r in results)
    given = sum(r["given"] for r in results)
    unopened = [r for r in results if not r["opened"]]
    for r in results:
        if r["torn"] or r["lost"] or r["given"] or not r["opened"]:
            print(f"  at write {r['write']}: torn slots {r['torn']}, lost tickets {r['lost']}, "
                  f"tickets given away {r['given']}{', the store did not open: ' + r['error'] if not r['opened'] else ''}")
    print(f"kills: {kills} (of {len(results)} runs; {c.writes} writes in the run), torn records: {torn}, "
          f"lost tickets: {lost}, tickets given away: {given}, stores that did not open: {len(unopened)}")
    bad = torn or lost or given or unopened or kills != len(results)
    if kills != len(results):
        print("kill campaign: some runs ended without the kill (the run's writes differ from the count)")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()

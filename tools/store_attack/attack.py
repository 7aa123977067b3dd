#!/usr/bin/env python3
"""Flips bytes in copies of a real store and counts what the game makes of each.

Usage: tools/store_attack/attack.py [--game BUILD/bottle-range] [--trials N] [--seed S]
                                    [--pages 1024|4096] [--target db|wal] [--verbose]

A store is made by the game itself: the bot's twenty level scripts (tests/scenarios/levels) played
headless on one data folder (for --target wal, a game then killed in play leaves its -wal). Each
trial copies that folder, damages the copy (one to four bytes changed at random places of prefs.db
or of the -wal), starts the game
headless on it with an empty script, and compares what the store holds afterwards (`progress
export`) with what it held before. Every trial falls in one row:

  kept       every value as it was
  older      progress as it was; a key saved once a second has an older value (-wal damage)
  repaired   the damage was found, the store set aside, and every value carried over
  part       the damage was found and some values were lost (they read as unset)
  dropped    a value broke its key's rule and reads as unset; the others are kept
  wrong      a value changed and the game took it (damage no check can see)
  crashed    the game did not end with 0

--pages 4096 makes the store as an earlier build did (SQLite's default page size).
"""
import argparse
import json
import os
import random
import re
import signal
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def run(game, *args):
    return subprocess.run([game, *args], capture_output=True, text=True, errors="replace",
                          timeout=60)


def exported(game, data, scratch):
    out = os.path.join(scratch, "export.json")
    if os.path.exists(out):
        os.remove(out)
    result = run(game, "progress", "export", out, "--data-dir", data)
    if result.returncode != 0:
        return {}
    with open(out, encoding="utf-8") as f:
        return json.load(f)["keys"]


def make_store(game, data, scratch, pages, target):
    os.makedirs(data, mode=0o700)
    if pages != 1024:
        db = sqlite3.connect(os.path.join(data, "prefs.db"))
        db.executescript(f"PRAGMA page_size={pages}; CREATE TABLE made(x); DROP TABLE made;")
        db.close()
    script = os.path.join(scratch, "levels.brs")
    with open(script, "w", encoding="utf-8") as out:
        for level in range(1, 21):
            path = os.path.join(ROOT, "tests", "scenarios", "levels", f"level_{level}.brs")
            with open(path, encoding="utf-8") as f:
                out.write(f.read() + "\n")
    result = run(game, "--headless", "--data-dir", data, "--script", script)
    if result.returncode != 0:
        sys.exit(f"making the store failed:\n{result.stderr}")
    if target == "wal":
        # A game killed in play: level 1 won once more (progress), then a few seconds of level 2's
        # countdown, which waits in the log for its once-a-second commit.
        with open(os.path.join(ROOT, "tests", "scenarios", "levels", "level_1.brs")) as f:
            # Its checks were written for a fresh player: only its actions are kept.
            actions = [line for line in f if not line.startswith("expect")]
            play = "".join(actions) + (
                "\npref set string level_name level_2\npref set int level_num 2\n"
                "load main_scene\nframes 2\npress pause_resume.Instruction_panel\nframes 200\n")
        game_run = subprocess.Popen([game, "--headless", "--data-dir", data],
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, text=True)
        game_run.stdin.write(play)
        game_run.stdin.flush()
        time.sleep(2)
        game_run.send_signal(signal.SIGKILL)
        game_run.wait()
        if not os.path.exists(os.path.join(data, "prefs.db-wal")):
            sys.exit("the killed game left no -wal")


# Keys saved at most once a second (src/progress/keys.hpp): a damaged log may take their newest
# value, never a progress key's.
def batched_keys():
    with open(os.path.join(ROOT, "src", "progress", "keys.hpp"), encoding="utf-8") as f:
        return set(re.findall(r'ROW\(\w+, "([^"]+)",[^)]*Batched\)', f.read()))


def damage(path, rng):
    size = os.path.getsize(path)
    with open(path, "r+b") as f:
        for _ in range(rng.randint(1, 4)):
            at = rng.randrange(size)
            f.seek(at)
            old = f.read(1)[0]
            f.seek(at)
            f.write(bytes([old ^ rng.randint(1, 255)]))


def classify(before, after, result, data, batched):
    if result.returncode != 0:
        return "crashed"
    moved = any(name.startswith("prefs.db.damaged-") for name in os.listdir(data))
    lost = [k for k in before if k not in after]
    changed = [k for k in before if k in after and after[k] != before[k]]
    if any(k not in batched for k in changed):
        return "wrong"
    if changed:
        return "older"
    if moved:
        return "part" if lost else "repaired"
    return "dropped" if lost else "kept"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "bottle-range"))
    parser.add_argument("--trials", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--pages", type=int, default=1024, choices=[1024, 4096])
    parser.add_argument("--target", default="db", choices=["db", "wal"])
    parser.add_argument("--verbose", action="store_true", help="show the game's lines on a loss")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    kinds = ("kept", "older", "repaired", "part", "dropped", "wrong", "crashed")
    counts = {k: 0 for k in kinds}
    lost_values = 0
    with tempfile.TemporaryDirectory(prefix="br-attack-") as scratch:
        base = os.path.join(scratch, "base")
        make_store(args.game, base, scratch, args.pages, args.target)
        before = exported(args.game, base, scratch)
        batched = batched_keys() if args.target == "wal" else set()
        empty = os.path.join(scratch, "empty.brs")
        open(empty, "w").close()
        for trial in range(args.trials):
            data = os.path.join(scratch, f"trial-{trial}")
            shutil.copytree(base, data)
            damage(os.path.join(data, "prefs.db" if args.target == "db" else "prefs.db-wal"), rng)
            result = run(args.game, "--headless", "--data-dir", data, "--script", empty)
            after = exported(args.game, data, scratch)
            verdict = classify(before, after, result, data, batched)
            counts[verdict] += 1
            lost_values += sum(1 for k in before if k not in after)
            if verdict in ("wrong", "crashed") or args.verbose and verdict == "part":
                print(f"trial {trial}: {verdict}: {result.stderr.strip()[:300]}")
            shutil.rmtree(data)
    found = counts["repaired"] + counts["part"]
    print(f"{args.trials} damaged copies of a store of {len(before)} values ({args.target}, "
          f"{args.pages}-byte pages, seed {args.seed}):")
    for name, n in counts.items():
        print(f"  {name:9} {n}")
    print(f"  damage found and set aside {found}, every value carried {counts['repaired']}; "
          f"{lost_values} value(s) lost in all")
    return 1 if counts["crashed"] else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Feeds the game hostile input and checks that each is handled: refused with a short message that
says what is wrong, never a crash, and the player's store unchanged.

Kinds: progress import files (deep nesting, huge names and texts, numbers past their type, members
named twice, broken syntax), an export of a store holding text that is not UTF-8, content files
(the same attacks on a level file, 10,000 props, 1e308), and script lines (numbers past their type,
an argument an operation does not take, a ten-megabyte word, a frame time of 1e12).

Usage: tools/attack/hostile_inputs.py [GAME]    (default build/release/bottle-range)
Prints each input with what the game said, then "N tried, M handled"; exits 1 unless all were.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

GAME = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/bottle-range")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAX_MESSAGE = 1000  # bytes of standard error a refusal may take
HEAD = '{"game":"bottle-range","progress_format":1,"keys":{'


def run(args, env=None, cwd=None, stdin=None):
    p = subprocess.run([GAME] + args, capture_output=True, env=env, cwd=cwd, input=stdin,
                       timeout=120)
    return p.returncode, p.stderr.decode("utf-8", "replace")


def judge(name, code, err, want_code, want_text):
    ok = code == want_code and want_text in err and len(err) <= MAX_MESSAGE
    shown = err.strip().splitlines()[-1][:150] if err.strip() else "(nothing said)"
    print(f"{'ok ' if ok else 'BAD'} {name}: exit {code}, {len(err)} bytes: {shown}")
    return ok


def store_snapshot(data):
    code, _ = run(["progress", "export", os.path.join(data, "..", "snapshot.json"),
                   "--data-dir", data])
    with open(os.path.join(data, "..", "snapshot.json")) as f:
        return f.read()


def imports(work):
    data = os.path.join(work, "player")
    subprocess.run([GAME, "--headless", "--data-dir", data], input=b"pref set int Tcoins 1050\n"
                   b"pref set int level_complete 20\nframes 1\n", check=True)
    before = store_snapshot(data)
    big = "x" * 900_000
    cases = [
        ("import: nested 100,000 deep",
         HEAD + '"Tcoins":{"int":' + "[" * 100000 + "]" * 100000 + "}}}", "nested deeper"),
        ("import: a key of 900 KB", HEAD + '"' + big + '":{"int":1}}}', "is not a key"),
        ("import: a level name of 900 KB", HEAD + '"level_name":{"string":"' + big + '"}}}',
         "must be \"level_1\""),
        ("import: 99999999999 coins", HEAD + '"Tcoins":{"int":99999999999}}}', "too large"),
        ("import: -99999999999 coins", HEAD + '"Tcoins":{"int":-99999999999}}}', "too small"),
        ("import: a float of 1e300", HEAD + '"time":{"float":1e300}}}', "too large"),
        ("import: a member named twice",
         HEAD + '"Tcoins":{"int":1},"Tcoins":{"int":900}}}', "appears twice"),
        ("import: broken syntax", HEAD + '\n "Tcoins": {"int": 1}}} x', "line 2, column"),
        ("import: a number past double", HEAD + '"time":{"float":1e400}}}', "not valid JSON"),
        ("import: bytes that are not UTF-8", HEAD + '"RSC":{"string":"\xff"}}}', "not valid JSON"),
    ]
    handled = 0
    for name, text, says in cases:
        path = os.path.join(work, "in.json")
        with open(path, "wb") as f:
            f.write(text.encode("latin-1") if "\xff" in text else text.encode())
        code, err = run(["progress", "import", path, "--data-dir", data])
        ok = judge(name, code, err, 1, says) and store_snapshot(data) == before
        handled += ok
    # Export of a store that holds text JSON cannot carry.
    subprocess.run([GAME, "--headless", "--data-dir", data],
                   input=b'pref set string RSC "a\xffb"\nframes 1\n', check=True)
    code, err = run(["progress", "export", os.path.join(work, "out.json"), "--data-dir", data])
    ok = judge("export: a text that is not UTF-8", code, err, 0, 'left out key "RSC"')
    handled += ok
    return len(cases) + 1, handled


def contents(work):
    level = os.path.join(SOURCE, "content", "levels", "level_3.json")
    original = json.load(open(level))
    crate = original["props"][0]

    def edited(change):
        doc = json.loads(json.dumps(original))
        change(doc)
        return json.dumps(doc)

    cases = [
        ("content: 10,000 props", edited(lambda d: d["props"].extend([crate] * 10000)),
         "a level holds at most 200"),
        ("content: a coordinate of 1e308",
         edited(lambda d: d["props"][1]["position"].__setitem__(0, 1e308)), "is too large"),
        ("content: a field named with 10 MB",
         edited(lambda d: d["props"][1].__setitem__("y" * 10_000_000, 1)), "unknown field"),
        ("content: a member named twice", '{"level": 3, "level": 4, "stage": {}, "props": []}',
         "appears twice"),
        ("content: nested 100,000 deep", "[" * 100000 + "]" * 100000, "nested deeper"),
        ("content: a missing comma", '{\n "level": 3\n "stage": {}\n}', "line 3, column"),
        ("content: a reward of 3e9", None, "is outside"),
    ]
    handled = 0
    for name, text, says in cases:
        copy = os.path.join(work, "content")
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(os.path.join(SOURCE, "content"), copy)
        if text is None:
            rewards = json.load(open(os.path.join(copy, "rewards.json")))
            rewards["days"][0]["reward"] = 3e9
            with open(os.path.join(copy, "rewards.json"), "w") as f:
                json.dump(rewards, f)
        else:
            with open(os.path.join(copy, "levels", "level_3.json"), "w") as f:
                f.write(text)
        env = dict(os.environ, BR_CONTENT_DIR=copy)
        code, err = run(["--headless"], env=env, stdin=b"")
        handled += judge(name, code, err, 3, says)
    return len(cases), handled


def scripts(work):
    cases = [
        ("script: frames 99999999999", "frames 99999999999\n", "too large for a whole number"),
        ("script: pref set int k 99999999999", "pref set int k 99999999999\n", "too large"),
        ("script: dt 1e12", "dt 1e12\n", "dt must be 1e-06 to 86400 s"),
        ("script: an argument Start_games does not take",
         "load 1\nframes 2\ncall start_game.Start_games banana\n", "takes no argument"),
        ("script: set an int field to 99999999999",
         "load 1\nset start_game.RemoteLevelUnlock 99999999999\n", "too large"),
        ("script: a word of 10 MB", "pref set int k " + "7" * 10_000_000 + "\n", "bytes)"),
        ("script: a float of 1e39", "pref set float k 1e39\n", "too large for a number"),
    ]
    handled = 0
    for name, text, says in cases:
        path = os.path.join(work, "attack.brs")
        with open(path, "w") as f:
            f.write(text)
        code, err = run(["--headless", "--script", path])
        handled += judge(name, code, err, 1, says)
    return len(cases), handled


def main():
    tried = handled = 0
    with tempfile.TemporaryDirectory() as work:
        for part in (imports, contents, scripts):
            t, h = part(work)
            tried += t
            handled += h
    print(f"{tried} tried, {handled} handled")
    sys.exit(0 if tried == handled else 1)


if __name__ == "__main__":
    main()

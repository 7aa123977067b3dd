#!/usr/bin/env python3
"""Sends SIGINT, SIGTERM and SIGHUP to running games and checks what each run leaves.

Runs: the headless game reading standard input (waiting for a line), the headless game running a
long script, and (with xvfb-run) the window running a long script. Each run first saves a value
(Tcoins) into its own data folder, or into its temporary store; then it is signalled. Checked: the
time from the signal to the exit, the exit status, the saved value in the data folder, and no
bottle-range-XXXXXX folder left in the run's temporary folder.

Usage: tools/attack/signals.py [GAME] [ROUNDS]   (default build/release/bottle-range, 5 rounds)
Prints one line per kind of run and signal, and exits 1 if any run lost a value, left a folder,
or took longer than half a second to stop.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GAME = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/bottle-range")
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
LONG = "load 1\npref set int Tcoins {coins}\nframes 1\nprint pref.Tcoins\nframes 1000000\n"


def wait_for(path, text, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if os.path.exists(path) and text in open(path, errors="replace").read():
            return True
        time.sleep(0.01)
    return False


def stored_coins(data):
    probe = subprocess.run([GAME, "--headless", "--data-dir", data], input="print pref.Tcoins\n",
                           capture_output=True, text=True, timeout=60)
    return probe.stdout.strip()


def one_run(kind, sig, coins, work):
    tmp = os.path.join(work, "tmp")
    os.makedirs(tmp, exist_ok=True)
    data = os.path.join(work, "data")
    out = os.path.join(work, "out.txt")
    env = dict(os.environ, TMPDIR=tmp)
    script = os.path.join(work, "long.brs")
    with open(script, "w") as f:
        f.write(LONG.format(coins=coins))
    stdin = subprocess.DEVNULL
    if kind == "headless, standard input":
        cmd = [GAME, "--headless", "--data-dir", data]
        stdin = subprocess.PIPE
    elif kind == "headless, temporary store":
        cmd = [GAME, "--headless", "--script", script]
    elif kind == "headless, script":
        cmd = [GAME, "--headless", "--data-dir", data, "--script", script]
    else:
        # exec: the signal goes to the game itself, not to a wrapper shell.
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", "sh", "-c",
               'echo $$ > "$0.pid"; exec "$@"', out, GAME, "--size", "270x480",
               "--data-dir", data, "--script", script]
    with open(out, "w") as o:
        p = subprocess.Popen(cmd, stdin=stdin, stdout=o, stderr=subprocess.STDOUT, env=env,
                             text=True)
    if stdin == subprocess.PIPE:
        p.stdin.write(f"pref set int Tcoins {coins}\nframes 1\nprint pref.Tcoins\n")
        p.stdin.flush()  # and then wait for a line that never comes
    ok = wait_for(out, f"pref.Tcoins = {coins}", 60)
    time.sleep(0.2)
    target = p.pid
    if kind.startswith("window"):
        target = int(open(out + ".pid").read())
    sent = time.monotonic()
    os.kill(target, sig)
    try:
        if kind.startswith("window"):
            while os.path.exists(f"/proc/{target}") and open(f"/proc/{target}/stat").read().split()[2] != "Z":
                time.sleep(0.002)
        else:
            p.wait(timeout=30)
        stopped = time.monotonic() - sent
        p.wait(timeout=30)
    except subprocess.TimeoutExpired:
        p.kill()
        return dict(ok=False, why="did not stop within 30 s")
    problems = []
    if not ok:
        problems.append("never saved its value")
    left = [n for n in os.listdir(tmp) if n.startswith("bottle-range-")]
    if left:
        problems.append(f"left {left}")
    if kind != "headless, temporary store" and stored_coins(data) != f"pref.Tcoins = {coins}":
        problems.append(f"lost the value: {stored_coins(data)}")
    code = p.returncode
    if not kind.startswith("window") and code != 128 + sig:
        problems.append(f"exit {code}")
    if stopped > 0.5:
        problems.append(f"took {stopped:.3f} s")
    shutil.rmtree(tmp, ignore_errors=True)
    return dict(ok=not problems, why="; ".join(problems), seconds=stopped, code=code)


def main():
    kinds = ["headless, standard input", "headless, temporary store", "headless, script"]
    if shutil.which("xvfb-run"):
        kinds.append("window, script")
    bad = 0
    with tempfile.TemporaryDirectory() as work:
        for kind in kinds:
            for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                times, failures, codes = [], [], set()
                for r in range(ROUNDS):
                    res = one_run(kind, sig, 1000 + r, work)
                    if "seconds" in res:
                        times.append(res["seconds"])
                        codes.add(res["code"])
                    if not res["ok"]:
                        failures.append(res["why"])
                times.sort()
                median = times[len(times) // 2] if times else float("nan")
                print(f"{kind}, {signal.Signals(sig).name}: {ROUNDS} runs, {len(failures)} failed; "
                      f"stop median {median * 1000:.0f} ms, max {max(times or [0]) * 1000:.0f} ms; "
                      f"exit {sorted(codes)}" + (f"; {failures[0]}" if failures else ""))
                bad += len(failures)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()

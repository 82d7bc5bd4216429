#!/usr/bin/env python3
"""Start-up time: from starting the program to its first frame on the screen, for the game
opening its menu (--scene GameMenu) and for a bare SDL window with a renderer, each under one
Xvfb display, with SDL's dummy audio device (Xvfb has no sound card; the game opens its sound
as on a desktop). Goal: the game at most twice the bare window.

  bench/start/run.py BUILD_DIR [RUNS] [json]

Each run starts the program fresh (after one unmeasured start of each, so the files it reads
are in the page cache). The game's time is that of its log line "first frame shown"; the bare
window prints the time of its first present.
"""
import datetime
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if not display:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + display


def log_time(line):
    stamp = line.split(" ", 1)[0]  # 2026-12-31T17:15:10.216Z
    moment = datetime.datetime.strptime(stamp, "%Y-%m-%dT%H:%M:%S.%fZ")
    return moment.replace(tzinfo=datetime.timezone.utc).timestamp()


def game_once(game, env):
    with tempfile.TemporaryDirectory() as data:
        began = time.time()
        process = subprocess.Popen([game, "--data-dir", data, "--scene", "GameMenu"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        shown = None
        deadline = began + 60
        for line in process.stderr:
            if "first frame shown" in line:
                shown = log_time(line)
                break
            if time.time() > deadline:
                break
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        if shown is None:
            sys.exit("the game showed no frame")
        return (shown - began) * 1000


def bare_once(bare, env):
    began = time.time()
    out = subprocess.run([bare], env=env, capture_output=True, text=True, check=True).stdout
    ns = int(out.split("first_frame_unix_ns")[1].split()[0])
    return (ns / 1e9 - began) * 1000


def main(argv):
    build = argv[1] if len(argv) > 1 else "build"
    runs = int(argv[2]) if len(argv) > 2 else 5
    as_json = len(argv) > 3 and argv[3] == "json"
    game = os.path.join(build, "src", "gloamreach")
    bare = os.path.join(build, "bench", "gloamreach_start_bench")
    for program in (game, bare):
        if not os.access(program, os.X_OK):
            sys.exit("build it first: %s is missing" % program)
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER",
                                                                            "dummy"))
    try:
        game_once(game, env)
        bare_once(bare, env)
        rows = []
        for _ in range(runs):
            g = game_once(game, env)
            b = bare_once(bare, env)
            rows.append((g, b, g / b))
    finally:
        xvfb.terminate()
        xvfb.wait()
    if as_json:
        print(json.dumps({"benchmarks": [
            {"name": "BM_StartToFirstMenuFrameOverBare", "run_type": "iteration", "real_time": 0,
             "time_unit": "ns", "ratio": r, "game_ms": g, "bare_ms": b} for g, b, r in rows]}))
        return 0
    for label, k in (("game: start -> first menu frame, ms", 0), ("bare SDL window, ms", 1),
                     ("game / bare", 2)):
        values = [row[k] for row in rows]
        print("%-40s %8.1f / %8.1f / %8.1f" % (label, min(values), statistics.median(values),
                                                max(values)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

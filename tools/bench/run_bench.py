#!/usr/bin/env python3
"""The game's benchmark: start-up, CPU a frame of each scene, memory, the
window under Xvfb, and the player program's CPU a whole game.

    tools/bench/run_bench.py [BUILD_DIR] [--window-seconds N] [--runs N]
                             [--player-quest Q]

Builds nothing: build the game, the player program and `polmeria_bench`
first (cmake --build build --target polmeria polmeria_bot polmeria_bench). Figures are CPU time
where they can be (getrusage of the child processes, the process CPU clock in
the benchmark), so a machine busy with other work disturbs them less; the
load average is printed with them.
"""
import argparse
import os
import platform
import re
import resource
import statistics
import subprocess
import sys
import time


def machine():
    cpu = "?"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = os.getloadavg()
    return (f"{cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}; "
            f"load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")


def child_usage():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime


def start_up(build, runs):
    """A whole run of one frame, headless: what every short test run pays."""
    game = os.path.join(build, "polmeria")
    data = os.path.join(build, "data")
    walls, cpus, peaks = [], [], []
    for _ in range(runs):
        cpu0, wall0 = child_usage(), time.monotonic()
        proc = subprocess.Popen([game, "--data", data, "--headless", "--seed", "1", "--frames", "1"],
                                stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        walls.append(time.monotonic() - wall0)
        cpus.append(usage.ru_utime + usage.ru_stime)
        peaks.append(usage.ru_maxrss / 1024)
        if status != 0:
            sys.exit(f"polmeria exited with status {status}")
    print(f"start-up to the first frame (whole run, headless, median of {runs}): "
          f"{statistics.median(walls) * 1e3:.0f} ms wall, {statistics.median(cpus) * 1e3:.0f} ms CPU, "
          f"peak {max(peaks):.1f} MB")


# About the frames of a whole game of the player program, for the figure
# derived from a shorter run (--player-quest): seed 1 stopped after 1.94 M
# frames and seed 2 after 1.76 M with the tables of 14 December.
WHOLE_GAME_FRAMES = 1_900_000


def player_program(build, quest):
    """The player program on seed 1, the whole game or up to quest Q: CPU
    seconds (user and system), a frame, and for a part what a whole game
    takes at that pace."""
    bot = os.path.join(build, "tools", "bot", "polmeria_bot")
    data = os.path.join(build, "data")
    cmd = [bot, "--data", data, "--seed", "1"] + (["--until-quest", str(quest)] if quest > 0 else [])
    with open(os.devnull, "w") as null:
        proc = subprocess.Popen(cmd, stdout=null, stderr=subprocess.PIPE, text=True)
        err = proc.stderr.read()
        _, status, usage = os.wait4(proc.pid, 0)
    cpu = usage.ru_utime + usage.ru_stime
    m = re.search(r"after (\d+) frames", err)
    # A whole game that sticks at a quest ends with status 4 all the same.
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 4) or not m:
        sys.exit(f"polmeria_bot exited with status {code}:\n{err[-2000:]}")
    frames = int(m.group(1))
    what = f"seed 1 to quest {quest}" if quest > 0 else "seed 1, the whole game"
    line = (f"player program ({what}, {frames:,} frames, without drawing): {cpu:.1f} s CPU, "
            f"{cpu / frames * 1e6:.1f} µs a frame, peak {usage.ru_maxrss / 1024:.1f} MB")
    if quest > 0:
        line += (f"; a whole game ({WHOLE_GAME_FRAMES / 1e6:.1f} M frames) at that pace: "
                 f"{cpu / frames * WHOLE_GAME_FRAMES:.1f} s CPU")
    print(line, flush=True)


def run(cmd):
    print("$ " + " ".join(cmd), flush=True)
    out = subprocess.run(cmd, stdout=subprocess.PIPE, text=True, check=True).stdout
    print(out, flush=True)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build")
    ap.add_argument("--window-seconds", type=float, default=60)
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--player-quest", type=int, default=0,
                    help="the player program plays seed 1 up to this quest and the whole game's "
                         "figure is derived (default 0: it plays the whole game)")
    ap.add_argument("--lanes", type=int, default=0,
                    help="cap how many pixels a row blends at once (16, 8, 4 or 1), to measure "
                         "what a processor without the widest instructions pays")
    a = ap.parse_args()
    bench = [os.path.join(a.build, "tools", "bench", "polmeria_bench")]
    if a.lanes:
        bench += ["--lanes", str(a.lanes)]
    print("machine: " + machine(), flush=True)
    start_up(a.build, a.runs)
    player_program(a.build, a.player_quest)
    run(bench + ["--benchmark_counters_tabular=true"])
    if a.window_seconds > 0:
        run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + bench + ["--window", str(a.window_seconds)])
    print("machine after: " + machine())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The game's benchmark: start-up, CPU a frame of each scene, memory, and the
window under Xvfb.

    tools/bench/run_bench.py [BUILD_DIR] [--window-seconds N] [--runs N]

Builds nothing: build the game and `polmeria_bench` first
(cmake --build build --target polmeria polmeria_bench). Figures are CPU time
where they can be (getrusage of the child processes, the process CPU clock in
the benchmark), so a machine busy with other work disturbs them less; the
load average is printed with them.
"""
import argparse
import os
import platform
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
    a = ap.parse_args()
    bench = os.path.join(a.build, "tools", "bench", "polmeria_bench")
    print("machine: " + machine(), flush=True)
    start_up(a.build, a.runs)
    run([bench, "--benchmark_counters_tabular=true"])
    if a.window_seconds > 0:
        run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", bench, "--window", str(a.window_seconds)])
    print("machine after: " + machine())


if __name__ == "__main__":
    main()

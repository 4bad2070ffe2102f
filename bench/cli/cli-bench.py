#!/usr/bin/env python3
"""Times whole processes side by side: every command once per round, rounds
interleaved, medians reported (wall time, peak resident memory) with each
command's time as a multiple of the first command's.

    cli-bench.py [--runs N] 'LABEL=COMMAND ARGS' ...

Output goes to /dev/null; a command that fails is reported and stops the run.
"""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(argv):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
        err = process.stderr.read().decode(errors="replace")
        process.stderr.close()
        process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(argv), process.returncode, err))
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def main():
    args = sys.argv[1:]
    runs = 5
    if args[:1] == ["--runs"]:
        runs = int(args[1])
        args = args[2:]
    commands = []
    for entry in args:
        label, _, command = entry.partition("=")
        commands.append((label, shlex.split(command)))
    times = {label: [] for label, _ in commands}
    peaks = {label: [] for label, _ in commands}
    for _ in range(runs):
        for label, argv in commands:
            ms, mib = run_once(argv)
            times[label].append(ms)
            peaks[label].append(mib)
    base = statistics.median(times[commands[0][0]])
    print("%-28s %10s %8s %12s" % ("command", "median ms", "x first", "peak MiB"))
    for label, _ in commands:
        t = statistics.median(times[label])
        print("%-28s %10.1f %8.1f %12.1f" % (label, t, t / base, statistics.median(peaks[label])))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs a benchmark program and reports where its measured frames spent CPU time, per thread kind.

usage: thread-cpu.py MEASURED_FRAMES -- COMMAND [ARGS...]

The program prints its mean frame time on a line of its own, as `frame_ms=X` (the LÖVE peers) or
`X ms per frame` (kite-player), once its measured frames are over. Every thread's user and system
time is sampled from /proc/PID/task/*/stat while it runs; the window is the MEASURED_FRAMES × X ms
that end when that line appears, so loading before and tear-down after are left out. Prints the
program's output, then one line:

    threads: frame_ms=X main_ms=A raster_ms=B other_ms=C faults=F raster_threads=N

with the CPU time per frame of the main thread, of the GL driver's raster threads (llvmpipe's
worker threads) together, and of every other thread together, and the minor page faults per frame
of all threads: memory handed back to the system and touched again every frame costs a fault per
page, which on some machines (virtual ones above all) costs more than the drawing itself.
"""
import os
import re
import subprocess
import sys
import threading
import time

SAMPLE_SECONDS = 0.02
FRAME_MS = re.compile(r"frame_ms=([0-9.]+)|([0-9.]+) ms per frame")
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def thread_times(pid):
    """{tid: (name, CPU seconds, minor faults)} of every thread the process has now."""
    times = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return times
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as stat:
                text = stat.read()
        except OSError:
            continue
        # The name is in parentheses and may itself hold spaces or parentheses.
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        # minflt, utime and stime are fields 10, 14 and 15 of the whole line: 8, 12 and 13 after
        # the name.
        times[int(tid)] = (name, (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND,
                           int(fields[7]))
    return times


def kind(pid, tid, name):
    if tid == pid:
        return "main"
    return "raster" if name.startswith("llvmpipe") else "other"


def times_at(samples, when):
    """Per-thread CPU seconds at `when`, interpolated between the samples around it."""
    before = [s for s in samples if s[0] <= when]
    after = [s for s in samples if s[0] >= when]
    if not before:
        return after[0][1] if after else {}
    if not after:
        return before[-1][1]
    (t0, a), (t1, b) = before[-1], after[0]
    share = 0.0 if t1 == t0 else (when - t0) / (t1 - t0)
    mixed = {}
    for tid, (name, seconds, faults) in b.items():
        _, start_seconds, start_faults = a.get(tid, (name, seconds, faults))
        mixed[tid] = (name, start_seconds + (seconds - start_seconds) * share,
                      start_faults + (faults - start_faults) * share)
    return mixed


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    measured_frames = int(sys.argv[1])
    child = subprocess.Popen(sys.argv[3:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True, errors="replace")
    samples = []
    done = threading.Event()

    def sample():
        while not done.is_set():
            samples.append((time.monotonic(), thread_times(child.pid)))
            time.sleep(SAMPLE_SECONDS)

    sampler = threading.Thread(target=sample, daemon=True)
    sampler.start()
    frame_ms = None
    end_sample = None
    for line in child.stdout:
        sys.stdout.write(line)
        found = FRAME_MS.search(line)
        if found and frame_ms is None:
            end_sample = (time.monotonic(), thread_times(child.pid))
            frame_ms = float(found.group(1) or found.group(2))
    child.wait()
    done.set()
    sampler.join()
    if frame_ms is None:
        print("threads: no frame time reported")
        return child.returncode or 1

    end_time, end = end_sample
    start = times_at(samples, end_time - measured_frames * frame_ms / 1000.0)
    spent = {"main": 0.0, "raster": 0.0, "other": 0.0}
    faults = 0.0
    raster_threads = 0
    for tid, (name, seconds, thread_faults) in end.items():
        thread_kind = kind(child.pid, tid, name)
        raster_threads += thread_kind == "raster"
        _, start_seconds, start_faults = start.get(tid, (name, 0.0, 0))
        spent[thread_kind] += seconds - start_seconds
        faults += thread_faults - start_faults
    per_frame = {k: v * 1000.0 / measured_frames for k, v in spent.items()}
    print(f"threads: frame_ms={frame_ms:.2f} main_ms={per_frame['main']:.2f} "
          f"raster_ms={per_frame['raster']:.2f} other_ms={per_frame['other']:.2f} "
          f"faults={faults / measured_frames:.0f} raster_threads={raster_threads}")
    return child.returncode


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""zel_lemi beside the in-process C host and beside the pandas way, on the same recordings.

Writes 7 days of each logger with lemi-synth (as zel-bench does), then measures, per kind:
zel-bench's import through the plug-in's exports (a C host that folds each block into a
checksum); zel_lemi.read of the same files; zel_lemi.read with one frame per recording
(to_pandas, UTC time index); and, for LEMI-424, what a pandas user writes: read_csv with a
whitespace separator, then a time index from the six date columns with to_datetime. Figures
are MB/s of input, medians of the rounds. Run from the project root:

    PYTHONPATH=python /usr/bin/python3 bench/python/zel_lemi_bench.py --cpu 3

It exits with 1 when the readers disagree on the number of samples, never because of a time.
"""

from __future__ import annotations

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from collections.abc import Callable
from dataclasses import dataclass
from pathlib import Path
from typing import Optional

import pandas

import zel_lemi

PROJECT = Path(__file__).resolve().parents[2]
TIME_COLUMNS = ["year", "month", "day", "hour", "minute", "second"]
READ_TARGET = 0.9  # zel_lemi.read against the C host
FRAME_TARGET = 10.0  # read + to_pandas against the pandas way


@dataclass
class Kind:
    label: str
    names: list[str]
    megabytes: float


def arguments() -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--days", type=int, default=7, help="days of recording per kind (default 7)")
    parser.add_argument("--rounds", type=int, default=7, help="timed rounds, at least 5 (default 7)")
    parser.add_argument("--build", type=Path, default=PROJECT / "build", help="the build with lemi-synth and zel-bench")
    parser.add_argument("--cpu", type=int, help="run on this one CPU")
    return parser.parse_args()


def logger_of(name: str) -> str:
    return "LEMI-424" if name.upper().endswith(".TXT") else "LEMI-417"


def generate(folder: Path, build: Path, days: int) -> list[Kind]:
    subprocess.run(
        [build / "lemi-synth", "--seed", "7", "survey", folder, "--lemi417", "1", "--lemi424", "--days", str(days)],
        check=True, stdout=subprocess.DEVNULL,
    )
    # Written back before any reading is timed: pages still being written slow their readers.
    os.sync()
    kinds = []
    for label in ("LEMI-417", "LEMI-424"):
        names = sorted(n for n in os.listdir(folder) if logger_of(n) == label)
        kinds.append(Kind(label, names, sum((folder / n).stat().st_size for n in names) / 1e6))
    return kinds


def c_host_rates(folder: Path, build: Path, rounds: int, cpu: Optional[int]) -> dict[str, float]:
    """zel-bench's import MB/s per kind, read off its table."""
    command = [build / "zel-bench", "--folder", folder, "--rounds", str(rounds), "--no-memory-check"]
    if cpu is not None:
        command += ["--cpu", str(cpu)]
    printed = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    table = [line.split("|")[1:-1] for line in printed.splitlines() if line.startswith("|")]
    column = [cell.strip() for cell in table[0]].index("import MB/s")
    return {row[0].strip(): float(row[column]) for row in table[2:]}


def median_seconds(work: Callable[[], object], rounds: int) -> float:
    """The median time of work. One round first, untimed, as zel-bench loads the plug-in
    before its rounds; what a round made is let go after its time is taken and before the
    next round, as in a session that imports again and again (a process's very first import
    also pays for fresh pages)."""
    work()
    seconds = []
    for _ in range(rounds):
        start = time.perf_counter()
        made = work()
        seconds.append(time.perf_counter() - start)
        del made
    return statistics.median(seconds)


def pandas_way(folder: Path, names: list[str]) -> list[pandas.DataFrame]:
    frames = []
    for name in names:
        frame = pandas.read_csv(folder / name, sep=r"\s+", header=None)
        times = frame.iloc[:, :6].set_axis(TIME_COLUMNS, axis=1)
        frame.index = pandas.to_datetime(times, utc=True)
        frames.append(frame)
    return frames


def frames_of(folder: Path, names: list[str]) -> tuple[zel_lemi.Import, list[pandas.DataFrame]]:
    imported = zel_lemi.read(folder, names)
    return imported, [recording.to_pandas() for recording in imported]


@dataclass
class Measured:
    kind: Kind
    read_s: float
    frames_s: float
    pandas_s: Optional[float]  # LEMI-424 only
    rows_agree: bool


def measure(folder: Path, kind: Kind, rounds: int) -> Measured:
    read_s = median_seconds(lambda: zel_lemi.read(folder, kind.names), rounds)
    frames_s = median_seconds(lambda: frames_of(folder, kind.names), rounds)
    rows = {
        sum(len(r) for r in zel_lemi.read(folder, kind.names)),
        sum(len(f) for f in frames_of(folder, kind.names)[1]),
    }
    pandas_s = None
    if kind.label == "LEMI-424":
        pandas_s = median_seconds(lambda: pandas_way(folder, kind.names), rounds)
        rows.add(sum(len(f) for f in pandas_way(folder, kind.names)))
    return Measured(kind, read_s, frames_s, pandas_s, len(rows) == 1)


def verdict(label: str, ratio: float, target: float) -> str:
    return f"{label} {ratio:.2f}x (target {target}x): {'met' if ratio >= target else 'NOT met'}"


def print_table(measured: list[Measured], c_host: dict[str, float]) -> None:
    print("| kind     | files | input MB | C host MB/s | zel_lemi.read MB/s | read/C host | read + to_pandas MB/s "
          "| pandas way MB/s | frames/pandas |")
    print("|----------|------:|---------:|------------:|-------------------:|------------:|----------------------:"
          "|----------------:|--------------:|")
    verdicts = []
    for m in measured:
        k = m.kind
        read, frames = k.megabytes / m.read_s, k.megabytes / m.frames_s
        theirs = f"{k.megabytes / m.pandas_s:15.0f}" if m.pandas_s else f"{'-':>15}"
        speedup = f"{m.pandas_s / m.frames_s:12.1f}x" if m.pandas_s else f"{'-':>13}"
        print(f"| {k.label:<8} | {len(k.names):5d} | {k.megabytes:8.1f} | {c_host[k.label]:11.0f} | {read:18.0f} | "
              f"{read / c_host[k.label]:10.2f}x | {frames:21.0f} | {theirs} | {speedup} |")
        verdicts.append(verdict(f"{k.label}: read beside the C host", read / c_host[k.label], READ_TARGET))
        if m.pandas_s:
            verdicts.append(verdict(f"{k.label}: frames beside the pandas way", m.pandas_s / m.frames_s, FRAME_TARGET))
    print("\n" + "\n".join(verdicts))


def main() -> int:
    options = arguments()
    # The plug-in zel-bench loads, whatever copy lies beside the package.
    os.environ["ZEL_LEMI_PLUGIN"] = str(options.build / "ZEL.In.Lemi.so")
    if options.cpu is not None:
        os.sched_setaffinity(0, {options.cpu})
    with tempfile.TemporaryDirectory(prefix="zel-lemi-bench-") as scratch:
        folder = Path(scratch)
        kinds = generate(folder, options.build, options.days)
        # The C host before and after the Python rounds; the faster of its two runs counts.
        before = c_host_rates(folder, options.build, options.rounds, options.cpu)
        measured = [measure(folder, kind, options.rounds) for kind in kinds]
        after = c_host_rates(folder, options.build, options.rounds, options.cpu)
    where = f"CPU {options.cpu}" if options.cpu is not None else "any CPU"
    print(f"zel_lemi bench {time.strftime('%Y-%m-%d')}: {options.days} days per kind (lemi-synth), median of "
          f"{options.rounds} rounds, {where}, plug-in {zel_lemi.plugin_path()}\n")
    print_table(measured, {label: max(before[label], after[label]) for label in before})
    if not all(m.rows_agree for m in measured):
        print("the readers disagree on the number of samples", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

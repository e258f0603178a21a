"""A long session: hundreds of imports in one process keep neither memory nor files."""

from __future__ import annotations

import os
import resource
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest

import zel_lemi
from conftest import EXAMPLES, PROJECT, synth

PAGE = resource.getpagesize()


def resident_bytes() -> int:
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * PAGE


def open_descriptors() -> int:
    return len(os.listdir("/proc/self/fd"))


def test_five_hundred_imports_keep_nothing() -> None:
    for _ in range(20):  # the first imports load the plug-in, numpy's and pandas' code
        zel_lemi.read(EXAMPLES).series("47")
    resident, descriptors = resident_bytes(), open_descriptors()
    for _ in range(500):
        imported = zel_lemi.read(EXAMPLES)
        imported.series("47")
        imported[2].to_pandas()
    growth = resident_bytes() - resident
    assert growth < 8 * 2**20, f"resident memory grew by {growth / 2**20:.1f} MiB"
    assert open_descriptors() == descriptors


def test_imports_from_several_threads_at_once() -> None:
    expected = [r.values.tobytes() for r in zel_lemi.read(EXAMPLES)]
    with ThreadPoolExecutor(4) as pool:
        imports = list(pool.map(lambda _: zel_lemi.read(EXAMPLES), range(40)))
    assert all([r.values.tobytes() for r in imported] == expected for imported in imports)


PEAK_OF_ONE_IMPORT = """
import sys, zel_lemi
def kib(field):
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith(field))
zel_lemi.probe(sys.argv[1])  # the plug-in loaded before the baseline
before = kib("VmRSS:")
imported = zel_lemi.read(sys.argv[1])
print(kib("VmHWM:") - before, sum(r.values.nbytes for r in imported) // 1024)
"""


@pytest.mark.parametrize("logger, fields", [("417", 24), ("424", 24), ("424", 11)])
def test_an_import_takes_little_more_than_its_arrays(logger: str, fields: int, folder: Path) -> None:
    synth("file", folder, "--logger", logger, "--fields", fields, "--seconds", 2 * 86400)
    package = os.environ | {"PYTHONPATH": str(PROJECT / "python")}
    run = subprocess.run(
        [sys.executable, "-c", PEAK_OF_ONE_IMPORT, folder], env=package, capture_output=True, text=True, check=True
    )
    peak_kib, arrays_kib = map(int, run.stdout.split())
    assert arrays_kib == 2 * 86400 * 28 // 1024
    assert peak_kib <= 1.5 * arrays_kib

"""A long session: hundreds of imports in one process keep neither memory nor files."""

from __future__ import annotations

import os
import resource

import zel_lemi
from conftest import EXAMPLES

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
    from concurrent.futures import ThreadPoolExecutor

    expected = [r.values.tobytes() for r in zel_lemi.read(EXAMPLES)]
    with ThreadPoolExecutor(4) as pool:
        imports = list(pool.map(lambda _: zel_lemi.read(EXAMPLES), range(40)))
    assert all([r.values.tobytes() for r in imported] == expected for imported in imports)

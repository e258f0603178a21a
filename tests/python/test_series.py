"""A station's recordings on one axis of seconds: gaps as NaN, overlaps kept from the earlier."""

from __future__ import annotations

from pathlib import Path

import numpy as np
import pytest

import zel_lemi
from conftest import synth

SECOND = np.timedelta64(1, "s")
T0 = np.datetime64("2023-01-05T08:00:00")


def two_files(folder: Path, second_start: np.datetime64) -> None:
    """Two LEMI-417 files of station 7, 640 s (40 records) each, the second from second_start."""
    for n, start in enumerate((T0, second_start), 1):
        synth("file", folder, "--logger", 417, "--station", 7, "--seconds", 640, "--start", start,
              "--name", f"L007_230105.b0{n}")


def test_gap_is_nan(folder: Path) -> None:
    two_files(folder, T0 + 1280 * SECOND)
    imported = zel_lemi.read(folder)
    frame = imported.series("7")
    assert len(frame) == 1920 and str(frame.index.tz) == "UTC"
    assert frame.index[0].isoformat() == "2023-01-05T08:00:00+00:00"
    assert np.array_equal(frame.to_numpy()[:640], imported[0].physical())
    assert np.isnan(frame.to_numpy()[640:1280]).all()
    assert np.array_equal(frame.to_numpy()[1280:], imported[1].physical())
    assert frame.attrs["gaps"] == [{"from": T0 + 640 * SECOND, "to": T0 + 1279 * SECOND, "seconds": 640}]
    assert frame.attrs["overlaps"] == []
    assert list(frame.columns) == ["Bx_nT", "By_nT", "Bz_nT", "E1_mV", "E2_mV", "E3_mV", "E4_mV"]


def test_overlap_keeps_the_earlier_values(folder: Path) -> None:
    two_files(folder, T0 + 320 * SECOND)
    imported = zel_lemi.read(folder)
    first, second = imported
    with pytest.warns(zel_lemi.OverlapWarning, match="320 s recorded twice"):
        frame = imported.series("7", physical=False)
    values = frame.to_numpy()
    assert values.dtype == np.float32 and len(frame) == 960
    assert np.array_equal(values[:640], first.values)
    assert np.array_equal(values[640:], second.values[320:])
    assert frame.attrs["overlaps"] == [
        {"recording": second.name, "earlier": [first.name], "from": T0 + 320 * SECOND, "to": T0 + 639 * SECOND,
         "seconds": 320}
    ]
    assert frame.attrs["gaps"] == []


def test_a_station_needs_its_logger_when_both_recorded(folder: Path) -> None:
    synth("file", folder, "--logger", 417, "--station", 0, "--seconds", 60)
    synth("file", folder, "--logger", 424, "--seconds", 60, "--start", "2023-01-06T00:00:00")
    imported = zel_lemi.read(folder)
    with pytest.raises(ValueError, match="logger="):
        imported.series("0")
    assert len(imported.series("0", logger="LEMI-424")) == 60
    with pytest.raises(KeyError, match="there are 0 \\(LEMI-417\\), 0 \\(LEMI-424\\)"):
        imported.series("5")

"""Physical units against the logger's own text: the real excerpt's values in nT and mV."""

from __future__ import annotations

import numpy as np

import zel_lemi
from conftest import REALDATA

# year month day hour minute second Bx By Bz TE TF E1 E2 E3 E4 ...
TEXT_COLUMNS = (6, 7, 8, 11, 12, 13, 14)


def test_values_in_nT_and_mV_match_the_text() -> None:
    text = np.loadtxt(REALDATA / "202010010000.TXT", usecols=TEXT_COLUMNS, dtype=str)
    logged = text.astype(np.float64)
    (recording,) = zel_lemi.read(REALDATA, ["202010010000.TXT"])
    physical = recording.physical()
    assert physical.dtype == np.float64 and physical.shape == logged.shape == (120, 7)
    assert np.abs(physical[:, :3] - logged[:, :3]).max() <= 0.003  # nT
    assert np.abs(physical[:, 3:] - logged[:, 3:]).max() <= 0.001  # mV
    assert recording.units == ("nT", "nT", "nT", "mV", "mV", "mV", "mV")
    # zel-host's rule, in double: B = delivered ÷ the header's ratio 1/90, E = delivered × 1000.
    delivered = recording.values.astype(np.float64)
    assert np.array_equal(physical, np.hstack([delivered[:, :3] * 90.0, delivered[:, 3:] * 1000.0]))


def test_frames_carry_units_and_utc_times() -> None:
    (recording,) = zel_lemi.read(REALDATA, ["202010010000.TXT"])
    frame = recording.to_pandas()
    assert list(frame.columns) == ["Bx_nT", "By_nT", "Bz_nT", "E1_mV", "E2_mV", "E3_mV", "E4_mV"]
    assert str(frame.index.tz) == "UTC" and frame.index.name == "time"
    assert frame.index[0].isoformat() == "2020-10-01T00:00:00+00:00"
    assert frame.index[-1].isoformat() == "2020-10-01T00:01:59+00:00"
    assert np.array_equal(frame.to_numpy(), recording.physical())
    delivered = recording.to_pandas(physical=False)
    assert list(delivered.columns) == list(recording.channels) == ["Bx", "By", "Bz", "E1", "E2", "E3", "E4"]
    assert delivered.to_numpy().tobytes() == recording.values.tobytes()
    delivered.iloc[0, 0] = 0.0  # a frame of its own, not a view of the read-only values

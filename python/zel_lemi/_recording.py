"""One recording as the plug-in delivered it: its header block and its rows of samples."""

from __future__ import annotations

from typing import TYPE_CHECKING, Optional

import numpy as np

from ._header import HeaderView, decimal_degrees

if TYPE_CHECKING:
    import pandas

MAGNETIC_CHANNELS = 3
MILLIVOLTS_PER_VOLT = 1000.0
SECOND = np.timedelta64(1, "s")
_CHUNK_ROWS = 65536


def physical_unit(channel: int) -> str:
    """"nT" for Bx, By, Bz (channels 0 to 2), "mV" for E1 to E4."""
    return "nT" if channel < MAGNETIC_CHANNELS else "mV"


def _scales(header: HeaderView) -> tuple[np.ndarray, Optional[np.ndarray]]:
    """Per channel, what the delivered value is multiplied by and then divided by; None for
    the divisors when all are 1 (dividing by 1 changes no value, so it is left out)."""
    multipliers = np.ones(len(header.channels))
    divisors = np.ones(len(header.channels))
    for channel, view in enumerate(header.channels):
        if channel >= MAGNETIC_CHANNELS:
            multipliers[channel] = MILLIVOLTS_PER_VOLT
        elif view.ratio_numerator != 0 and view.ratio_denominator != 0:
            # A header without a usable ratio leaves the value as delivered.
            multipliers[channel] = view.ratio_denominator
            divisors[channel] = view.ratio_numerator
    return multipliers, (None if (divisors == 1.0).all() else divisors)


def physical_values(values: np.ndarray, header: HeaderView) -> np.ndarray:
    """The delivered float32 rows in nT and mV, in float64: B is the value times the
    denominator of the channel's ratio, divided by its numerator (the header's 1/90: the
    value × 90), E the value (volts) times 1000. The same operations in the same order as
    zel-host's, so the results are the same bits; exact in double for the loggers' ratios.

    The result has shape (samples, 7) and holds each channel contiguously, as pandas keeps
    the columns of a frame."""
    multipliers, divisors = _scales(header)
    channels = np.empty((values.shape[1], len(values)), dtype=np.float64)
    # In pieces, so that each piece of rows stays in the cache while its channels are made.
    for begin in range(0, len(values), _CHUNK_ROWS):
        rows = values[begin : begin + _CHUNK_ROWS]
        for channel, column in enumerate(channels[:, begin : begin + _CHUNK_ROWS]):
            np.copyto(column, rows[:, channel])
            column *= multipliers[channel]
            if divisors is not None:
                column /= divisors[channel]
    return channels.T


def utc_index(start: np.datetime64, count: int) -> "pandas.DatetimeIndex":
    import pandas

    return pandas.date_range(pandas.Timestamp(start).tz_localize("UTC"), periods=count, freq="s", name="time")


class Recording:
    """A recording: consecutive one-second samples of seven channels from one logger.

    ``values`` holds the rows exactly as the host received them (float32; Bx, By, Bz in nT
    ÷ 90, E1 to E4 in volts as the plug-in scales them); ``physical()`` gives nT and mV.
    Times are UTC, as the logger's clock (GPS) stamped them.
    """

    __slots__ = ("name", "station", "files", "_header", "_view", "_values")

    def __init__(
        self, header: bytes, view: HeaderView, name: str, station: str, values: np.ndarray, files: tuple[str, ...]
    ) -> None:
        self.name = name  # the label zel-host gives the recording
        self.station = station
        self.files = files  # the files its samples came from, in reading order
        self._header = header
        self._view = view
        self._values = values

    sample_rate = 1.0  # samples per second

    @property
    def logger(self) -> str:
        """"LEMI-417" or "LEMI-424"."""
        return self._view.logger

    @property
    def header(self) -> bytes:
        """The 2048-byte header block the plug-in handed over."""
        return self._header

    @property
    def values(self) -> np.ndarray:
        """Read-only float32 array of shape (samples, 7), bit for bit what the host received."""
        return self._values

    @property
    def channels(self) -> tuple[str, ...]:
        """The channel names of the header: Bx, By, Bz, E1, E2, E3, E4."""
        return tuple(channel.name for channel in self._view.channels)

    @property
    def units(self) -> tuple[str, ...]:
        """The unit of each column of ``physical()``: nT for B, mV for E."""
        return tuple(physical_unit(channel) for channel in range(len(self._view.channels)))

    @property
    def start(self) -> np.datetime64:
        """The first sample's second, UTC."""
        return np.datetime64(self._view.start_seconds, "s")

    @property
    def end(self) -> np.datetime64:
        """The last sample's second, UTC (one second before ``start`` when there is none)."""
        return self.start + (len(self) - 1) * SECOND

    @property
    def latitude(self) -> Optional[float]:
        """Decimal degrees, negative in the south; None without a GPS fix."""
        return decimal_degrees(self._view.latitude) if self._view.has_position else None

    @property
    def longitude(self) -> Optional[float]:
        """Decimal degrees, negative in the west; None without a GPS fix."""
        return decimal_degrees(self._view.longitude) if self._view.has_position else None

    @property
    def elevation(self) -> Optional[float]:
        """Metres above sea level; None without a GPS fix."""
        return float(self._view.elevation) if self._view.has_position else None

    @property
    def e_factors(self) -> tuple[float, ...]:
        """The gain factors of E1 to E4 that the plug-in multiplied the values with."""
        return tuple(channel.factor for channel in self._view.channels[MAGNETIC_CHANNELS:])

    def __len__(self) -> int:
        return len(self._values)

    def times(self) -> np.ndarray:
        """The second of each sample, UTC, as datetime64[s]."""
        return self.start + np.arange(len(self), dtype=np.int64) * SECOND

    def physical(self) -> np.ndarray:
        """float64 array of shape (samples, 7): Bx, By, Bz in nT, E1 to E4 in mV; each
        channel contiguous in memory."""
        return physical_values(self._values, self._view)

    def column_names(self, physical: bool = True) -> list[str]:
        """"Bx_nT", ..., "E4_mV", or the bare channel names for the delivered values."""
        if not physical:
            return list(self.channels)
        return [f"{name}_{unit}" for name, unit in zip(self.channels, self.units)]

    def to_pandas(self, physical: bool = True) -> "pandas.DataFrame":
        """A frame with a UTC DatetimeIndex named "time", one row per second. With physical,
        float64 columns "Bx_nT" ... "E4_mV"; otherwise the delivered float32 columns "Bx" ...
        "E4". Needs pandas."""
        import pandas

        # The frame gets an array of its own (the delivered values stay read-only), a channel
        # after another in memory, as pandas keeps columns.
        data = self.physical() if physical else np.ascontiguousarray(self._values.T).T
        return pandas.DataFrame(
            data, index=utc_index(self.start, len(self)), columns=self.column_names(physical), copy=False
        )

    def __repr__(self) -> str:
        return (
            f"<Recording {self.name}: {self.logger} station {self.station}, {len(self)} samples "
            f"from {self.start} to {self.end} UTC>"
        )

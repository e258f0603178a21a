"""The rows of one recording as its sample blocks arrive: copied straight from the plug-in's
block into one numpy buffer, with no Python per sample."""

from __future__ import annotations

import ctypes

import numpy as np

from . import _api

_memmove = ctypes.memmove


def _buffer(rows: int) -> np.ndarray:
    return np.empty(rows * _api.CHANNEL_COUNT, dtype=np.float32)


class RowBuffer:
    """Rows of seven float32 values in one buffer, sized up front for the rows expected.

    Room never written to costs address space only: no page of it is touched. When more
    rows come than expected, the buffer at least doubles (one copy of the rows so far). When
    the recording is complete, the buffer is cut to its rows in place, so that the arrays
    kept are exactly as large as their data."""

    __slots__ = ("_array", "_address", "_capacity", "rows")

    def __init__(self, rows_expected: int, rows_at_least: int) -> None:
        try:
            self._array = _buffer(max(rows_expected, 1))
        except MemoryError:
            # More than the address space allows at once: grow as the rows come instead.
            self._array = _buffer(max(rows_at_least, 1))
        self._capacity = len(self._array) // _api.CHANNEL_COUNT
        self._address: int = self._array.ctypes.data
        self.rows = 0

    def expect(self, more_rows: int) -> None:
        """Room for more_rows beyond the rows so far."""
        needed = self.rows + more_rows
        if needed <= self._capacity:
            return
        grown = _buffer(max(needed, 2 * self._capacity))
        used = self.rows * _api.CHANNEL_COUNT
        grown[:used] = self._array[:used]
        self._array = grown
        self._capacity = len(grown) // _api.CHANNEL_COUNT
        self._address = grown.ctypes.data

    def append(self, block: int, count: int) -> None:
        """Copies count rows from the address of a sample block."""
        if self.rows + count > self._capacity:
            self.expect(count)
        _memmove(self._address + self.rows * _api.BYTES_PER_ROW, block, count * _api.BYTES_PER_ROW)
        self.rows += count

    def finish(self) -> np.ndarray:
        """The rows as a read-only (rows, 7) array; the buffer is not used again."""
        # Shrinking reallocates in place and writes nothing (growing would zero the new room).
        self._array.resize(self.rows * _api.CHANNEL_COUNT, refcheck=False)
        values = self._array.reshape(self.rows, _api.CHANNEL_COUNT)
        values.flags.writeable = False
        return values

"""The rows of one recording as its sample blocks arrive: copied straight from the plug-in's
block into one numpy buffer, with no Python per sample."""

from __future__ import annotations

import ctypes

import numpy as np

from . import _api

_memmove = ctypes.memmove


class RowBuffer:
    """Rows of seven float32 values. The buffer grows in place (numpy's resize reallocates,
    which for large buffers remaps pages rather than copying them) at least by doubling, and
    is cut to its rows when the recording is complete, so the arrays kept are exactly as large
    as their data. Capacity never written to is address space only: no page of it is touched."""

    __slots__ = ("_array", "_address", "_capacity", "rows")

    def __init__(self, rows_expected: int) -> None:
        self._capacity = max(rows_expected, 1)
        self._array = np.empty(self._capacity * _api.CHANNEL_COUNT, dtype=np.float32)
        self._address: int = self._array.ctypes.data
        self.rows = 0

    def expect(self, more_rows: int) -> None:
        """Room for more_rows beyond the rows so far."""
        needed = self.rows + more_rows
        if needed > self._capacity:
            self._capacity = max(needed, 2 * self._capacity)
            self._array.resize(self._capacity * _api.CHANNEL_COUNT, refcheck=False)
            self._address = self._array.ctypes.data

    def append(self, block: int, count: int) -> None:
        """Copies count rows from the address of a sample block."""
        if self.rows + count > self._capacity:
            self.expect(count)
        _memmove(self._address + self.rows * _api.BYTES_PER_ROW, block, count * _api.BYTES_PER_ROW)
        self.rows += count

    def finish(self) -> np.ndarray:
        """The rows as a read-only (rows, 7) array; the buffer is not used again."""
        self._array.resize(self.rows * _api.CHANNEL_COUNT, refcheck=False)
        values = self._array.reshape(self.rows, _api.CHANNEL_COUNT)
        values.flags.writeable = False
        return values

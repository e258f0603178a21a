"""A progress bar over the bytes of an import: tqdm when it is installed, else one line
redrawn on a terminal, else nothing."""

from __future__ import annotations

import sys
import time
from typing import Optional, Protocol, TextIO

_MEGABYTE = 1e6
_REDRAW_SECONDS = 0.2


class Progress(Protocol):
    def show(self, bytes_done: int, files_done: int) -> None: ...
    def close(self) -> None: ...


class _TqdmProgress:
    def __init__(self, total_bytes: int, file_count: int) -> None:
        import tqdm

        self._bar = tqdm.tqdm(total=total_bytes, unit="B", unit_scale=True, desc=f"{file_count} file(s)")
        self._file_count = file_count

    def show(self, bytes_done: int, files_done: int) -> None:
        self._bar.set_postfix_str(f"file {min(files_done + 1, self._file_count)} of {self._file_count}", refresh=False)
        self._bar.update(bytes_done - self._bar.n)

    def close(self) -> None:
        self._bar.close()


class _LineProgress:
    def __init__(self, total_bytes: int, file_count: int, stream: TextIO) -> None:
        self._total = total_bytes
        self._file_count = file_count
        self._stream = stream
        self._started = time.monotonic()
        self._drawn = self._started  # the first line after a moment: short imports draw none
        self._shown = False

    def show(self, bytes_done: int, files_done: int) -> None:
        now = time.monotonic()
        if now - self._drawn < _REDRAW_SECONDS:
            return
        self._drawn = now
        self._shown = True
        rate = bytes_done / _MEGABYTE / (now - self._started)
        self._stream.write(
            f"\r{files_done}/{self._file_count} files, {bytes_done / _MEGABYTE:.1f} of "
            f"{self._total / _MEGABYTE:.1f} MB, {rate:.0f} MB/s\x1b[K"
        )
        self._stream.flush()

    def close(self) -> None:
        if self._shown:
            self._stream.write("\r\x1b[K")
            self._stream.flush()


def progress_bar(total_bytes: int, file_count: int) -> Optional[Progress]:
    try:
        return _TqdmProgress(total_bytes, file_count)
    except ImportError:
        pass
    if sys.stderr is not None and sys.stderr.isatty():
        return _LineProgress(total_bytes, file_count, sys.stderr)
    return None

"""The host side of one import: what the host functions and the message callback do with the
plug-in's header blocks, sample blocks and file messages."""

from __future__ import annotations

import ctypes
from typing import Optional

import numpy as np

from . import _api
from ._header import HeaderView, decode_header
from ._names import recording_name
from ._order import PlannedFile
from ._progress import Progress
from ._recording import Recording
from ._reports import CONTINUED, HEADER_REFUSED, NEW_RECORDING, NOT_READ, Break, FileReport, why_not_read
from ._rows import RowBuffer

_RECORD_BYTES_PER_ROW = 32  # a LEMI-417 record: 512 bytes for 16 seconds
# A LEMI-424 line of the shortest layout (11 fields) takes about 60 bytes, one of the full
# layout about 150: room is reserved for the shortest (room never written costs address space
# only), progress is counted in the full layout's.
_SHORTEST_LINE_BYTES = 60
_TYPICAL_LINE_BYTES = 150


def _bytes_per_row(planned: PlannedFile, line_bytes: int) -> int:
    return line_bytes if planned.logger == "LEMI-424" else _RECORD_BYTES_PER_ROW


def rows_expected(planned: PlannedFile) -> int:
    """At least as many rows as the file holds, unless its lines are unusually short."""
    return planned.bytes // _bytes_per_row(planned, _SHORTEST_LINE_BYTES) + 1


def rows_following(plan: list[PlannedFile], index: int) -> int:
    """The rows of the files after plan[index] that may continue its recording: those of the
    same station and logger that come next in the reading order."""
    rows = 0
    for planned in plan[index + 1 :]:
        if (planned.station, planned.logger) != (plan[index].station, plan[index].logger):
            break
        rows += rows_expected(planned)
    return rows


def _reason(outcome: str, planned: Optional[PlannedFile]) -> Optional[str]:
    if outcome != NOT_READ:
        return None
    return why_not_read(planned.path) if planned is not None else "not a file of this import"


class _OpenRecording:
    __slots__ = ("header", "view", "name", "station", "rows", "files")

    def __init__(self, header: bytes, view: HeaderView, name: str, station: str, rows: RowBuffer) -> None:
        self.header = header
        self.view = view
        self.name = name
        self.station = station
        self.rows = rows
        self.files: list[str] = []

    @property
    def next_second(self) -> int:
        return self.view.start_seconds + self.rows.rows


class _FileProgress:
    """What the file being read has delivered so far."""

    __slots__ = ("samples", "recordings", "breaks", "started", "header_refused")

    def __init__(self) -> None:
        self.samples = 0
        self.recordings: list[str] = []
        self.breaks: list[Break] = []
        self.started = False  # its first sample started a recording
        self.header_refused = False


class Receiver:
    """Receives one import. Every host function answers 0 (accept, go on) or 1; a Python
    exception inside one (a KeyboardInterrupt, a MemoryError) is kept, refuses or stops the
    import, and is raised again once ZEL_Import has returned."""

    def __init__(self, plan: list[PlannedFile], station: Optional[str], progress: Optional[Progress]) -> None:
        self._plan = plan
        self._station = station
        self._progress = progress
        self._open: Optional[_OpenRecording] = None
        self._file = _FileProgress()
        self._names: set[str] = set()
        self._bytes_done = 0
        self._headers_seen = 0
        self._next_second: Optional[int] = None
        self.recordings: list[Recording] = []
        self.files: list[FileReport] = []
        self.warnings: list[str] = []
        self.begin_calls = 0
        self.end_calls = 0
        self.blocks_discarded = 0
        self.error: Optional[BaseException] = None

    def _fail(self, error: BaseException) -> int:
        if self.error is None:
            self.error = error
        return 1

    def _current_file(self) -> Optional[PlannedFile]:
        done = len(self.files)
        return self._plan[done] if done < len(self._plan) else None

    def _rows_left_in_file(self) -> int:
        planned = self._current_file()
        return max(rows_expected(planned) - self._file.samples, 1) if planned is not None else 1

    def close_recording(self) -> None:
        """The open recording is complete: its rows become its array."""
        recording = self._open
        if recording is None:
            return
        self._open = None
        self._next_second = recording.next_second
        self.recordings.append(
            Recording(
                recording.header,
                recording.view,
                recording.name,
                recording.station,
                recording.rows.finish(),
                tuple(recording.files),
            )
        )

    def _join(self, recording: _OpenRecording) -> None:
        self._file.recordings.append(recording.name)
        planned = self._current_file()
        if planned is not None:
            recording.files.append(planned.name)

    def begin_import(self) -> int:
        self.begin_calls += 1
        self.close_recording()
        return 0

    def end_import(self) -> int:
        self.end_calls += 1
        self.close_recording()
        return 0

    def import_value(self) -> int:
        return len(self.recordings)

    def put_header(self, block: Optional[int], name_buffer: Optional[int]) -> int:
        try:
            if block is None or name_buffer is None:
                return 1
            self.close_recording()
            self._headers_seen += 1
            header = ctypes.string_at(block, _api.HEADER_BLOCK_SIZE)
            view = decode_header(header)
            if not view.usable:
                self.warnings.append(
                    f"header block {self._headers_seen} is not a complete recording header "
                    f"(magic {view.magic!r}); refused"
                )
                self._file.header_refused = True
                return 1
            return self._accept_header(header, view, name_buffer)
        except BaseException as error:
            return self._fail(error)

    def _accept_header(self, header: bytes, view: HeaderView, name_buffer: int) -> int:
        station = view.station.decode("latin-1") if self._station is None else self._station
        label = view.station if self._station is None else self._station.encode("utf-8")
        name = recording_name(view.format_code, label, view.start_seconds, self._names)
        encoded = name.encode("ascii")[: _api.RECORDING_NAME_SIZE]
        ctypes.memmove(name_buffer, encoded, len(encoded))
        self._names.add(name)
        file = self._file
        if file.samples > 0 or file.recordings:
            missing = view.start_seconds - self._next_second if self._next_second is not None else None
            file.breaks.append(Break(np.datetime64(view.start_seconds, "s"), missing))
        else:
            file.started = True
        rows_left = self._rows_left_in_file()
        following = rows_following(self._plan, len(self.files)) if len(self.files) < len(self._plan) else 0
        rows = RowBuffer(rows_left + following, rows_left)
        recording = _OpenRecording(header, view, name, station, rows)
        self._open = recording
        self._join(recording)
        return 0

    def put_samples(self, rows: Optional[int], channel_count: int, sample_count: int) -> int:
        try:
            recording = self._open
            if (
                recording is None
                or self.error is not None
                or rows is None
                or channel_count != _api.CHANNEL_COUNT
                or not 0 < sample_count <= _api.MAX_BLOCK_SAMPLES
            ):
                self.blocks_discarded += 1
                return 1
            file = self._file
            if file.samples == 0 and not file.recordings:
                # The first block of a file that continues the recording before it.
                self._join(recording)
                recording.rows.expect(self._rows_left_in_file())
            recording.rows.append(rows, sample_count)
            file.samples += sample_count
            if self._progress is not None:
                self._show_progress()
            return 0
        except BaseException as error:
            return self._fail(error)

    def _show_progress(self) -> None:
        planned = self._current_file()
        if planned is not None and self._progress is not None:
            read = self._file.samples * _bytes_per_row(planned, _TYPICAL_LINE_BYTES)
            self._progress.show(self._bytes_done + min(read, planned.bytes), len(self.files))

    def message(self, file_index: int, text: Optional[bytes]) -> int:
        try:
            self.files.append(self._report(file_index, text))
            self._file = _FileProgress()
            if self._progress is not None:
                self._progress.show(self._bytes_done, len(self.files))
        except BaseException as error:
            return self._fail(error)
        return 1 if self.error is not None else 0

    def _report(self, file_index: int, text: Optional[bytes]) -> FileReport:
        planned = self._plan[file_index - 1] if 1 <= file_index <= len(self._plan) else None
        status = text.decode("latin-1") if text is not None else ""
        file = self._file
        if status == "---":
            outcome = CONTINUED
        elif file.started:
            outcome = NEW_RECORDING
        elif file.header_refused:
            outcome = HEADER_REFUSED
        else:
            outcome = NOT_READ
        if planned is not None:
            self._bytes_done += planned.bytes
        return FileReport(
            index=file_index,
            name=planned.name if planned is not None else "",
            path=planned.path if planned is not None else "",
            bytes=planned.bytes if planned is not None else 0,
            status=status,
            outcome=outcome,
            recordings=tuple(file.recordings),
            breaks=tuple(file.breaks),
            samples=file.samples,
            reason=_reason(outcome, planned),
        )

"""The result of one import: its recordings, and a report of every file."""

from __future__ import annotations

from collections.abc import Sequence
from pathlib import Path
from typing import TYPE_CHECKING, Optional, Union, overload

from ._recording import Recording
from ._reports import NOT_READ, FileReport
from ._series import station_series

if TYPE_CHECKING:
    import pandas

FINISHED = "finished"
STOPPED = "stopped"
ABORTED = "aborted"


class Import(Sequence[Recording]):
    """The recordings of one import in the order the plug-in delivered them (by station,
    then time), with ``files``: one FileReport per file in the plug-in's reading order.

    ``result`` is "finished", "stopped" (the host stopped before the last file) or "aborted"
    (the host refused data, so the plug-in ended the import).
    """

    def __init__(
        self,
        folder: Path,
        plugin: Path,
        recordings: list[Recording],
        files: list[FileReport],
        skipped: list[str],
        result: str,
        warnings: list[str],
    ) -> None:
        self.folder = folder
        self.plugin = plugin  # the plug-in that read the files
        self._recordings = recordings
        self.files = tuple(files)
        self.skipped = tuple(skipped)  # entries of the folder not offered to the plug-in
        self.result = result
        self.warnings = tuple(warnings)  # what the host found wrong in what it received

    @overload
    def __getitem__(self, index: int) -> Recording: ...

    @overload
    def __getitem__(self, index: slice) -> list[Recording]: ...

    def __getitem__(self, index: Union[int, slice]) -> Union[Recording, list[Recording]]:
        return self._recordings[index]

    def __len__(self) -> int:
        return len(self._recordings)

    @property
    def unread(self) -> tuple[FileReport, ...]:
        """The files nothing came of, each with its ``reason``."""
        return tuple(f for f in self.files if f.outcome == NOT_READ)

    @property
    def stations(self) -> list[tuple[str, str]]:
        """(station, logger) of the recordings, each once, in delivery order."""
        return list(dict.fromkeys((r.station, r.logger) for r in self._recordings))

    def recording(self, name: str) -> Recording:
        """The recording of that name; KeyError when there is none."""
        for recording in self._recordings:
            if recording.name == name:
                return recording
        raise KeyError(name)

    def series(self, station: str, physical: bool = True, *, logger: Optional[str] = None) -> "pandas.DataFrame":
        """One frame over the station's whole span, one row per second (UTC index), NaN where
        nothing was recorded. Where recordings overlap, the one that started earlier keeps its
        values and an OverlapWarning says so. ``.attrs`` lists the recordings, the gaps and the
        overlaps (each with its first and last second). Columns as ``Recording.to_pandas``.
        A station with recordings of both loggers needs ``logger``."""
        return station_series(self._recordings, station, logger, physical)

    def __repr__(self) -> str:
        return (
            f"<Import of {self.folder}: {len(self)} recording(s) from {len(self.files)} file(s), "
            f"{len(self.unread)} not read, {self.result}>"
        )

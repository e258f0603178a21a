"""The order in which the plug-in reads the files of an import.

Its messages name a file only by its position in that order, so the host works the order out
as the plug-in does: every file identified (ZEL_Probe answers as the import's identification
does), files with a station id first, by station id as text, then by start time, then by
name; the files it does not recognise last, by name. Among files of one station whose start
times are not all positive, the order is that of inserting them one by one in the host's
order, which is how the plug-in defines it.
"""

from __future__ import annotations

import os
from dataclasses import dataclass

from ._plugin import Plugin, ProbedFile

_PATH_CAPACITY = 4095  # bytes of a path the Linux plug-in opens
_STATION_WIDTH = 32
_NAME_WIDTH = 512
_FOLD = bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz", b"ABCDEFGHIJKLMNOPQRSTUVWXYZ")


@dataclass(frozen=True)
class PlannedFile:
    """A file as the plug-in reads it."""

    name: str  # as handed to the plug-in, relative to the folder
    path: str  # as the plug-in opens it; "" when it is too long to open
    bytes: int
    logger: str  # the kind the plug-in reads it as, decided from the name alone
    station: bytes  # as identification found it; empty when not recognised


@dataclass(frozen=True)
class _Entry:
    station: bytes  # blank-padded; all blanks when not recognised
    start_seconds: int
    name: bytes  # blank-padded to the width the plug-in compares
    planned: PlannedFile


def logger_of(name: bytes) -> str:
    """LEMI-424 exactly when the name ends in ".txt", letters in any case; else LEMI-417."""
    return "LEMI-424" if name.rstrip(b" ").translate(_FOLD).endswith(b".TXT") else "LEMI-417"


def _full_path(folder: bytes, name: bytes) -> bytes:
    folder = folder.rstrip(b" ") or b"."
    separator = b"" if folder.endswith((b"/", b"\\")) else b"/"
    path = folder + separator + name.rstrip(b" ")
    return path if len(path) <= _PATH_CAPACITY else b""


def _size_of(path: bytes) -> int:
    try:
        return os.stat(path).st_size
    except (OSError, ValueError):
        return 0


def _entry(plugin: Plugin, folder: bytes, name: str) -> _Entry:
    encoded = os.fsencode(name)
    path = _full_path(folder, encoded)
    probed = plugin.probe(path) if path else ProbedFile(recognised=False)
    return _Entry(
        station=probed.station.ljust(_STATION_WIDTH, b" ")[:_STATION_WIDTH],
        # The probe gives the low 32 bits of the plug-in's 64-bit time: read unsigned, they are
        # exact up to 2106, which real recordings after 2038 need.
        start_seconds=probed.start_seconds & 0xFFFFFFFF,
        name=encoded[:_NAME_WIDTH].ljust(_NAME_WIDTH, b" "),
        planned=PlannedFile(name, os.fsdecode(path), _size_of(path) if path else 0, logger_of(encoded), probed.station),
    )


def _precedes(a: _Entry, b: _Entry) -> bool:
    """Within one station: by start time when both are positive and differ, else by name."""
    if a.start_seconds > 0 and b.start_seconds > 0 and a.start_seconds != b.start_seconds:
        return a.start_seconds < b.start_seconds
    return a.name < b.name


def _one_station(entries: list[_Entry]) -> list[_Entry]:
    if all(entry.start_seconds > 0 for entry in entries):
        return sorted(entries, key=lambda entry: (entry.start_seconds, entry.name))
    ordered: list[_Entry] = []
    for entry in entries:
        place = len(ordered)
        while place > 0 and _precedes(entry, ordered[place - 1]):
            place -= 1
        ordered.insert(place, entry)
    return ordered


def plan_import(plugin: Plugin, folder: str, names: list[str]) -> list[PlannedFile]:
    """The files in the order the plug-in reads them: one per name that is not blank."""
    encoded_folder = os.fsencode(folder)
    stations: dict[bytes, list[_Entry]] = {}
    for name in names:
        if name.strip(" "):
            entry = _entry(plugin, encoded_folder, name)
            stations.setdefault(entry.station, []).append(entry)
    unrecognised = b" " * _STATION_WIDTH
    order = sorted(stations, key=lambda station: (station == unrecognised, station))
    return [entry.planned for station in order for entry in _one_station(stations[station])]

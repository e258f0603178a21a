"""One station's recordings on one time axis: a row per second of its whole span."""

from __future__ import annotations

import warnings
from collections.abc import Sequence
from typing import TYPE_CHECKING, Any, Optional

import numpy as np

from ._errors import OverlapWarning
from ._recording import SECOND, Recording, utc_index

if TYPE_CHECKING:
    import pandas


def _station_recordings(recordings: Sequence[Recording], station: str, logger: Optional[str]) -> list[Recording]:
    chosen = [r for r in recordings if r.station == station and (logger is None or r.logger == logger)]
    if not chosen:
        known = sorted({f"{r.station} ({r.logger})" for r in recordings})
        raise KeyError(f"no recording of station {station!r}" + (f"; there are {', '.join(known)}" if known else ""))
    loggers = sorted({r.logger for r in chosen})
    if len(loggers) > 1:
        raise ValueError(f"station {station!r} has recordings of {' and '.join(loggers)}: choose one with logger=")
    # By start; recordings that start together keep their reading order.
    return sorted((r for r in chosen if len(r) > 0), key=lambda r: r.start)


def _gaps(filled: np.ndarray, first: np.datetime64) -> list[dict[str, Any]]:
    edges = np.flatnonzero(np.diff(np.concatenate(([1], filled.view(np.int8), [1]))))
    return [
        {"from": first + int(begin) * SECOND, "to": first + (int(end) - 1) * SECOND, "seconds": int(end - begin)}
        for begin, end in zip(edges[0::2], edges[1::2])
    ]


def _overlap(
    recording: Recording, taken: np.ndarray, offset: int, first: np.datetime64, earlier: list[Recording]
) -> dict[str, Any]:
    where = np.flatnonzero(taken)
    begin = first + (offset + int(where[0])) * SECOND
    end = first + (offset + int(where[-1])) * SECOND
    return {
        "recording": recording.name,
        "earlier": [r.name for r in earlier if r.start <= end and r.end >= begin],
        "from": begin,
        "to": end,
        "seconds": int(where.size),
    }


def station_series(
    recordings: Sequence[Recording], station: str, logger: Optional[str], physical: bool
) -> "pandas.DataFrame":
    import pandas

    chosen = _station_recordings(recordings, station, logger)
    if not chosen:
        raise ValueError(f"the recordings of station {station!r} hold no samples")
    first = min(r.start for r in chosen)
    count = int((max(r.end for r in chosen) - first) // SECOND) + 1
    # A channel after another in memory, as pandas keeps columns.
    data = np.full((7, count), np.nan, dtype=np.float64 if physical else np.float32).T
    filled = np.zeros(count, dtype=bool)
    overlaps = []
    for n, recording in enumerate(chosen):
        offset = int((recording.start - first) // SECOND)
        span = slice(offset, offset + len(recording))
        values = recording.physical() if physical else recording.values
        taken = filled[span]
        if taken.any():
            # The earlier recording's values stay; the later one fills only what is free.
            overlaps.append(_overlap(recording, taken, offset, first, chosen[:n]))
            free = ~taken
            data[span][free] = values[free]
        else:
            data[span] = values
        filled[span] = True
    frame = pandas.DataFrame(data, index=utc_index(first, count), columns=chosen[0].column_names(physical), copy=False)
    frame.attrs.update(
        station=station,
        logger=chosen[0].logger,
        recordings=[r.name for r in chosen],
        gaps=_gaps(filled, first),
        overlaps=overlaps,
    )
    if overlaps:
        seconds = sum(o["seconds"] for o in overlaps)
        warnings.warn(
            OverlapWarning(
                f"station {station}: {len(overlaps)} overlap(s), {seconds} s recorded twice; the earlier "
                "recording's values are kept (see .attrs['overlaps'])"
            ),
            stacklevel=3,
        )
    return frame

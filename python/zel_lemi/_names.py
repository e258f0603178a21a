"""The name a new recording gets: logger, station and start, usable as a file name, the same
label the reference host zel-host gives."""

from __future__ import annotations

import datetime
from collections.abc import Container

_LOGGER_TAGS = {1: "L424", 2: "L417"}
_EPOCH = datetime.datetime(1970, 1, 1)
_KEPT = frozenset(b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-")


def file_safe(station: bytes) -> str:
    """Letters, digits and "-" survive; any other byte would be awkward in a file name."""
    safe = "".join(chr(byte) if byte in _KEPT else "x" for byte in station)
    return safe or "x"


def recording_name(format_code: int, station: bytes, start_seconds: int, taken: Container[str]) -> str:
    """"L417_12_20230105-080000"; a name already taken gets "_2", "_3", ... appended."""
    tag = _LOGGER_TAGS.get(format_code, f"F{format_code}")
    start = _EPOCH + datetime.timedelta(seconds=start_seconds)
    base = f"{tag}_{file_safe(station)}_{start:%Y%m%d-%H%M%S}"
    name = base
    n = 2
    while name in taken:
        name = f"{base}_{n}"
        n += 1
    return name

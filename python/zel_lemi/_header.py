"""What a host reads from the 2048-byte header block of a recording."""

from __future__ import annotations

import math
import struct
from dataclasses import dataclass

from . import _api

_CHANNEL_RECORDS_OFFSET = 88
_CHANNEL_RECORD_SIZE = 54
_FORMAT_CODES = {1: "LEMI-424", 2: "LEMI-417"}
_MAGIC = b"<ATEXHG>"
_END_MARK = b"$$"


@dataclass(frozen=True)
class ChannelView:
    name: str
    type: int  # 2 magnetic, 1 electric
    component: int
    factor: float
    ratio_numerator: int
    ratio_denominator: int
    orientation: float  # degrees


@dataclass(frozen=True)
class HeaderView:
    magic: bytes
    channel_count: int
    start_seconds: int  # seconds since 1970, read unsigned
    format_code: int  # 1 LEMI-424 text, 2 LEMI-417 binary
    station: bytes  # the 16 bytes as stored, trailing blanks removed
    latitude: float  # ddmm.mmmm, negative in the south
    longitude: float  # dddmm.mmmm, negative in the west
    elevation: float
    channels: tuple[ChannelView, ...]
    end_mark: bytes

    @property
    def usable(self) -> bool:
        """The magic, the end mark and the seven channels a recording of this plug-in has."""
        return self.magic == _MAGIC and self.end_mark == _END_MARK and self.channel_count == _api.CHANNEL_COUNT

    @property
    def logger(self) -> str:
        return _FORMAT_CODES.get(self.format_code, f"format {self.format_code}")

    @property
    def has_position(self) -> bool:
        """False for a recording without a GPS fix (or LEMI-424 lines without the position
        fields), for which the plug-in stores 0 in all three."""
        return not (self.latitude == 0.0 and self.longitude == 0.0 and self.elevation == 0.0)


def _text(block: bytes, offset: int, width: int) -> bytes:
    return block[offset : offset + width].rstrip(b" ")


def _channel(block: bytes, offset: int) -> ChannelView:
    kind, component, factor = struct.unpack_from("<hhf", block, offset + 2)
    ratio, = struct.unpack_from("<I", block, offset + 30)
    orientation, = struct.unpack_from("<f", block, offset + 38)
    return ChannelView(
        name=_text(block, offset + 14, 16).decode("latin-1"),
        type=kind,
        component=component,
        factor=factor,
        ratio_numerator=ratio & 0xFFFF,
        ratio_denominator=ratio >> 16 & 0x7FFF,
        orientation=orientation,
    )


def decode_header(block: bytes) -> HeaderView:
    channel_count, = struct.unpack_from("<h", block, 8)
    start_seconds, = struct.unpack_from("<I", block, 24)
    format_code, = struct.unpack_from("<h", block, 60)
    latitude, longitude, elevation = struct.unpack_from("<ddf", block, 956)
    return HeaderView(
        magic=_text(block, 0, 8),
        channel_count=channel_count,
        start_seconds=start_seconds,
        format_code=format_code,
        station=_text(block, 62, 16),
        latitude=latitude,
        longitude=longitude,
        elevation=elevation,
        channels=tuple(
            _channel(block, _CHANNEL_RECORDS_OFFSET + _CHANNEL_RECORD_SIZE * k) for k in range(_api.CHANNEL_COUNT)
        ),
        end_mark=_text(block, _api.HEADER_BLOCK_SIZE - 2, 2),
    )


def decimal_degrees(degrees_and_minutes: float) -> float:
    """ddmm.mmmm (or dddmm.mmmm) to decimal degrees, keeping the sign: -3351.0 gives -33.85."""
    magnitude = abs(degrees_and_minutes)
    degrees = math.floor(magnitude / 100.0)
    minutes = magnitude - 100.0 * degrees
    return math.copysign(degrees + minutes / 60.0, degrees_and_minutes)

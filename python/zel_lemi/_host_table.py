"""The host function table handed to ZEL_Init, and the message callback of every import.

The host functions carry no user data, so they reach the running import through one module
variable, set only while ZEL_Import runs (the plug-in allows one import at a time anyway).
The ctypes callback objects live as long as the module: the plug-in keeps their addresses.
"""

from __future__ import annotations

import contextlib
import ctypes
from collections.abc import Iterator
from typing import Optional, Protocol

from . import _api


class HostReceiver(Protocol):
    def begin_import(self) -> int: ...
    def put_header(self, block: Optional[int], name: Optional[int]) -> int: ...
    def put_samples(self, rows: Optional[int], channel_count: int, sample_count: int) -> int: ...
    def end_import(self) -> int: ...
    def import_value(self) -> int: ...
    def message(self, file_index: int, text: Optional[bytes]) -> int: ...


_active: Optional[HostReceiver] = None


def _begin_import() -> int:
    return _active.begin_import() if _active is not None else 0


def _put_header(block: Optional[int], name: Optional[int]) -> int:
    return _active.put_header(block, name) if _active is not None else 1


def _put_samples(rows: Optional[int], channel_count: int, sample_count: int) -> int:
    return _active.put_samples(rows, channel_count, sample_count) if _active is not None else 1


def _end_import() -> int:
    return _active.end_import() if _active is not None else 0


def _import_value() -> int:
    return _active.import_value() if _active is not None else 0


def _unused_slot() -> int:
    return 0


def _message(file_index: int, text: Optional[bytes], _user_data: Optional[int]) -> int:
    return _active.message(file_index, text) if _active is not None else 1


_CALLBACKS = {
    _api.SLOT_BEGIN_IMPORT: _api.BEGIN_IMPORT_FN(_begin_import),
    _api.SLOT_PUT_HEADER: _api.PUT_HEADER_FN(_put_header),
    _api.SLOT_PUT_SAMPLES: _api.PUT_SAMPLES_FN(_put_samples),
    _api.SLOT_END_IMPORT: _api.END_IMPORT_FN(_end_import),
    _api.SLOT_IMPORT_VALUE: _api.IMPORT_VALUE_FN(_import_value),
}
_UNUSED = _api.BEGIN_IMPORT_FN(_unused_slot)

TABLE = _api.HostTable(
    *(ctypes.cast(_CALLBACKS.get(slot, _UNUSED), ctypes.c_void_p) for slot in range(1, _api.HOST_SLOTS_TAKEN + 1))
)
MESSAGE = _api.MESSAGE_CALLBACK(_message)


@contextlib.contextmanager
def bound(receiver: HostReceiver) -> Iterator[None]:
    """While the block runs, the host functions act on receiver."""
    global _active
    _active = receiver
    try:
        yield
    finally:
        _active = None

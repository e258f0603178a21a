"""The loaded plug-in: its five exports, called the way a host calls them."""

from __future__ import annotations

import atexit
import ctypes
import functools
import os
import threading
from dataclasses import dataclass
from pathlib import Path
from typing import Optional

from . import _api, _host_table
from ._errors import PluginError
from ._locate import plugin_path

_STATION_BUFFER_SIZE = 33  # the plug-in's 32-character station id and a zero byte

# One call into a plug-in at a time, process-wide: a plug-in keeps its state in shared
# variables, and every plug-in loaded here shares the one host function table.
_ONE_CALL_AT_A_TIME = threading.Lock()


@dataclass(frozen=True)
class PluginInfo:
    """What ZEL_GetInfo reports."""

    path: Path
    short_name: str
    long_name: str
    file_filter: str
    format_name: str
    flags: int
    interface_version: int


@dataclass(frozen=True)
class ProbedFile:
    """ZEL_Probe's answer: the station id and the start as a 32-bit seconds count."""

    recognised: bool
    station: bytes = b""
    start_seconds: int = 0


def _text(value: Optional[bytes]) -> str:
    return value.decode("latin-1") if value is not None else ""


class Plugin:
    """One loaded plug-in; the same path loaded again shares its one instance."""

    def __init__(self, path: Path) -> None:
        try:
            self._library = ctypes.CDLL(os.fspath(path))
        except OSError as error:
            raise PluginError(f"cannot load the plug-in {path}: {error}") from error
        for name, (result, arguments) in _api.EXPORTS.items():
            try:
                function = getattr(self._library, name)
            except AttributeError:
                raise PluginError(f"the plug-in {path} lacks the export {name}") from None
            function.restype = result
            function.argtypes = arguments
        self.info = self._query_info(path)
        # The host is done with the plug-in when the interpreter ends.
        atexit.register(self._library.ZEL_Shutdown)

    def _query_info(self, path: Path) -> PluginInfo:
        info = _api.PLUGIN_INFO()
        self._library.ZEL_GetInfo(ctypes.byref(info))
        return PluginInfo(
            path=path,
            short_name=_text(info.short_name),
            long_name=_text(info.long_name),
            file_filter=_text(info.file_filter),
            format_name=_text(info.format_name),
            flags=info.plugin_flags,
            interface_version=info.interface_version,
        )

    def probe(self, path: bytes) -> ProbedFile:
        station = ctypes.create_string_buffer(_STATION_BUFFER_SIZE)
        start = ctypes.c_int32(0)
        recognised = ctypes.c_int32(0)
        with _ONE_CALL_AT_A_TIME:
            found = self._library.ZEL_Probe(
                path, station, _STATION_BUFFER_SIZE, ctypes.byref(start), ctypes.byref(recognised)
            )
        if found != 1:
            return ProbedFile(recognised=False)
        return ProbedFile(recognised=True, station=station.value, start_seconds=start.value)

    def run_import(self, base_directory: bytes, names: list[bytes], receiver: _host_table.HostReceiver) -> int:
        """ZEL_Import of names in base_directory, the host functions acting on receiver.
        Returns what ZEL_Import returned: 0 ran to its end or was stopped, 1 aborted."""
        name_array = (ctypes.c_char_p * max(len(names), 1))(*names)
        import_value = ctypes.c_int32(0)
        request = _api.IMPORT_REQUEST(
            base_directory=base_directory,
            file_count=len(names),
            file_names=name_array,
            message_callback=_host_table.MESSAGE,
            import_value_out=ctypes.pointer(import_value),
        )
        with _ONE_CALL_AT_A_TIME:
            # Another host in this process may have handed the plug-in its own table since.
            if self._library.ZEL_Init(_api.INTERFACE_VERSION, _host_table.TABLE, _api.HOST_SLOTS_TAKEN) != 0:
                raise PluginError(f"the plug-in {self.info.path} refused the host function table")
            with _host_table.bound(receiver):
                return int(self._library.ZEL_Import(ctypes.byref(request)))


@functools.lru_cache(maxsize=None)
def _plugin_at(real_path: str) -> Plugin:
    # Never unloaded: the plug-in keeps the host table's addresses.
    return Plugin(Path(real_path))


@functools.lru_cache(maxsize=None)
def _plugin_named(path: str) -> Plugin:
    return _plugin_at(os.path.realpath(path))


def loaded_plugin() -> Plugin:
    """The plug-in plugin_path() names, loaded once per process."""
    return _plugin_named(os.fspath(plugin_path()))

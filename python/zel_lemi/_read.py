"""read() and probe(): the package's two ways into the plug-in."""

from __future__ import annotations

import errno
import os
import warnings
from collections.abc import Iterable
from dataclasses import dataclass
from pathlib import Path
from typing import Optional, Union

import numpy as np

from ._errors import IncompleteImport, NothingToImport
from ._filter import FileFilter
from ._import import ABORTED, FINISHED, STOPPED, Import
from ._order import PlannedFile, logger_of, plan_import
from ._plugin import Plugin, loaded_plugin
from ._progress import progress_bar
from ._receiver import Receiver
from ._reports import why_not_read
from ._selection import PathArgument, Selection, listed_files, named_files


@dataclass(frozen=True)
class Probe:
    """Whether the plug-in reads a file as a recording, and if so its kind ("LEMI-417" or
    "LEMI-424", from the name), station and first second (UTC); ``reason`` when not."""

    recognised: bool
    kind: Optional[str]
    station: Optional[str]
    start: Optional[np.datetime64]
    reason: Optional[str]


def probe(path: PathArgument) -> Probe:
    """Asks the plug-in about one file, without importing it."""
    encoded = os.fsencode(path)
    probed = loaded_plugin().probe(encoded)
    if not probed.recognised:
        return Probe(False, None, None, None, why_not_read(os.fsdecode(encoded)))
    # The low 32 bits of the start, read unsigned as the header's start is.
    start = np.datetime64(probed.start_seconds & 0xFFFFFFFF, "s")
    return Probe(True, logger_of(encoded), probed.station.decode("latin-1"), start, None)


def _checked_folder(folder: PathArgument) -> Path:
    path = Path(folder)
    if not path.exists():
        raise FileNotFoundError(errno.ENOENT, "no such folder", os.fspath(folder))
    if not path.is_dir():
        raise NotADirectoryError(
            errno.ENOTDIR, "not a folder: give its folder, and the file as files=[...]", os.fspath(folder)
        )
    return path


def _selection(
    plugin: Plugin,
    folder: Path,
    files: Union[None, PathArgument, Iterable[PathArgument]],
    recursive: bool,
    all_files: bool,
) -> Selection:
    if files is None:
        return listed_files(folder, FileFilter(plugin.info.file_filter), recursive=recursive, all_files=all_files)
    if recursive or all_files:
        raise ValueError("recursive and all_files choose the files of the folder; leave them out when naming files")
    entries = [files] if isinstance(files, (str, os.PathLike)) else list(files)
    return Selection(named_files(folder, entries), [])


def _result(code: int, receiver: Receiver, plan: list[PlannedFile]) -> str:
    if code != 0:
        return ABORTED
    return STOPPED if len(receiver.files) < len(plan) else FINISHED


def _host_warnings(receiver: Receiver) -> list[str]:
    found = list(receiver.warnings)
    if receiver.begin_calls != 1 or receiver.end_calls != 1:
        found.append(
            f"the plug-in began the import {receiver.begin_calls} times and ended it {receiver.end_calls} times; "
            "once each is expected"
        )
    return found


def read(
    folder: PathArgument,
    files: Union[None, PathArgument, Iterable[PathArgument]] = None,
    *,
    recursive: bool = False,
    all_files: bool = False,
    station: Optional[str] = None,
    progress: bool = False,
    strict: bool = False,
) -> Import:
    """Imports the LEMI-417 and LEMI-424 recordings of a folder through the plug-in.

    Without ``files``, every entry of the folder whose name fits the plug-in's filter
    (``L*_*.b??``, ``2???????????.txt``, letters in any case); ``all_files`` offers every
    regular file besides (the plug-in recognises recordings by their content), ``recursive``
    looks into subfolders too. ``files`` names the files instead: names inside the folder,
    or paths (absolute, or from the current folder) that lie in it.

    ``station`` names the station of every recording (and so their names), in place of the
    plug-in's (LEMI-424 files carry none: theirs is "0"). ``progress`` draws a progress bar
    on standard error. ``strict`` raises IncompleteImport for an import that was stopped or
    aborted instead of reporting it in ``result``.

    Raises FileNotFoundError or NotADirectoryError for a bad folder, ValueError for a named
    path outside it, PluginError when the plug-in cannot be loaded or refuses the host.
    """
    folder_path = _checked_folder(folder)
    plugin = loaded_plugin()
    selection = _selection(plugin, folder_path, files, recursive, all_files)
    plan = plan_import(plugin, os.fspath(folder_path), selection.names)
    if not plan:
        warnings.warn(NothingToImport(f"no file to import in {folder_path}"), stacklevel=2)
    bar = progress_bar(sum(f.bytes for f in plan), len(plan)) if progress and plan else None
    receiver = Receiver(plan, station, bar)
    try:
        code = plugin.run_import(os.fsencode(folder_path), [os.fsencode(name) for name in selection.names], receiver)
    finally:
        if bar is not None:
            bar.close()
    receiver.close_recording()
    if receiver.error is not None:
        raise receiver.error
    imported = Import(
        folder_path,
        plugin.info.path,
        receiver.recordings,
        receiver.files,
        selection.skipped,
        _result(code, receiver, plan),
        _host_warnings(receiver),
    )
    if strict and imported.result != FINISHED:
        raise IncompleteImport(f"the import of {folder_path} was {imported.result}", imported)
    return imported

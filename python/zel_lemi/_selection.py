"""Which files of a folder an import offers the plug-in, and under which names."""

from __future__ import annotations

import os
from collections.abc import Iterable
from dataclasses import dataclass
from pathlib import Path
from typing import Union

from ._filter import FileFilter

PathArgument = Union[str, "os.PathLike[str]"]


@dataclass(frozen=True)
class Selection:
    names: list[str]  # relative to the folder, in the order they are handed to the plug-in
    skipped: list[str]  # entries of the folder left out, so that none goes unmentioned


def _byte_order(names: list[str]) -> list[str]:
    return sorted(names, key=os.fsencode)


def _inside(folder: Path, entry: PathArgument) -> str:
    relative = os.path.relpath(os.path.abspath(entry), os.path.abspath(folder))
    if relative == os.pardir or relative.startswith(os.pardir + os.sep):
        raise ValueError(f"{os.fspath(entry)} does not lie inside the folder {folder}")
    return relative


def named_files(folder: Path, files: Iterable[PathArgument]) -> list[str]:
    """Names relative to folder, in the order given. An absolute path, or one that exists as
    given from the current folder but not inside folder, must lie inside folder; anything
    else is a name inside folder, passed on as it is (a missing one is reported unread)."""
    names = []
    for entry in files:
        path = Path(entry)
        is_path = path.is_absolute() or (not os.path.lexists(folder / path) and os.path.lexists(path))
        names.append(_inside(folder, path) if is_path else os.fspath(path))
    return names


def listed_files(folder: Path, file_filter: FileFilter, *, recursive: bool, all_files: bool) -> Selection:
    """Every entry whose name fits the filter, whatever kind of file it is (a folder or a pipe
    under such a name is offered too, and reported as not read); with all_files every regular
    file besides; with recursive the same in every subfolder, named relative to folder."""
    offered: list[str] = []
    skipped: list[str] = []
    pending = [""]
    while pending:
        relative = pending.pop()
        with os.scandir(folder / relative) as entries:
            for entry in entries:
                name = os.path.join(relative, entry.name)
                if file_filter.matches(os.fsencode(entry.name)) or (all_files and entry.is_file()):
                    offered.append(name)
                elif recursive and entry.is_dir(follow_symlinks=False):
                    pending.append(name)
                else:
                    skipped.append(name)
    return Selection(_byte_order(offered), _byte_order(skipped))

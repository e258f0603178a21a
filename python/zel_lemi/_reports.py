"""What an import reports about each file it was given."""

from __future__ import annotations

import errno
import os
import stat
from dataclasses import dataclass
from typing import Optional

import numpy as np

NEW_RECORDING = "new recording"
CONTINUED = "continued"
NOT_READ = "not read"
HEADER_REFUSED = "header refused"


@dataclass(frozen=True)
class Break:
    """A new recording started inside a file, where the logged time jumps.

    ``at`` is its first second (UTC); ``missing_seconds`` how many seconds lie between the
    last sample before it and this one (negative: seconds logged again), ``None`` when no
    sample came before it.
    """

    at: np.datetime64
    missing_seconds: Optional[int]


@dataclass(frozen=True)
class FileReport:
    """One file of an import, in the plug-in's reading order.

    ``outcome`` is "new recording" (the file's first sample started one), "continued" (it
    went on with the recording before it), "not read" (``reason`` says why) or "header
    refused". ``recordings`` names every recording the file added samples to, in order;
    ``breaks`` the starts inside the file. ``samples`` counts the rows it delivered, one per
    second. ``status`` is the status text as the plug-in sent it.
    """

    index: int  # the plug-in's 1-based position of the file
    name: str  # relative to the folder, as handed to the plug-in
    path: str  # as the plug-in opened it
    bytes: int
    status: str
    outcome: str
    recordings: tuple[str, ...]
    breaks: tuple[Break, ...]
    samples: int
    reason: Optional[str]  # for a file not read: what the host found when it looked at it


def _failure_reason(error: OSError) -> str:
    if error.errno in (errno.ENOENT, errno.ENOTDIR):
        return "no such file"
    if error.errno in (errno.EACCES, errno.EPERM):
        return "permission denied"
    return error.strerror or str(error)


def why_not_read(path: str) -> str:
    """Why the plug-in got nothing from the file at path, in the words zel-host uses."""
    if not path:
        return "path too long"
    try:
        status = os.stat(path)
        if not stat.S_ISREG(status.st_mode):
            return "not a regular file"
        # Opened as the plug-in opens it, without blocking.
        os.close(os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC))
    except OSError as error:
        return _failure_reason(error)
    return "not a LEMI recording"

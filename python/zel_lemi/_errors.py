"""The package's own exceptions and warnings."""

from __future__ import annotations


class PluginError(RuntimeError):
    """The plug-in cannot be found or loaded, lacks an export, or refused the host."""


class IncompleteImport(PluginError):
    """An import that did not run to its end, raised by ``read(..., strict=True)``.

    ``.result`` is the import as far as it went.
    """

    def __init__(self, message: str, result: object) -> None:
        super().__init__(message)
        self.result = result


class NothingToImport(UserWarning):
    """A folder held no file to offer the plug-in."""


class OverlapWarning(UserWarning):
    """Recordings of one station cover the same seconds; the earlier one's values were kept."""

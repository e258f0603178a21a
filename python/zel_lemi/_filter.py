"""The plug-in's file-type filter: pairs of a description and a file-name pattern, each item
ended by "|"; a pattern may list several alternatives separated by ";"."""

from __future__ import annotations

import fnmatch

# Only the letters a to z fold, as the plug-in folds them.
_FOLD = bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz", b"ABCDEFGHIJKLMNOPQRSTUVWXYZ")


def _folded(text: bytes) -> bytes:
    return text.translate(_FOLD)


class FileFilter:
    """"*" any run of characters, "?" any one character; letters compared without regard to case."""

    def __init__(self, filter_text: str) -> None:
        items = filter_text.split("|")
        patterns = (items[i + 1] for i in range(0, len(items) - 1, 2))
        self.patterns = tuple(alternative for pattern in patterns for alternative in pattern.split(";") if alternative)
        # The plug-in's patterns hold no "[", the one character fnmatch reads otherwise than they mean.
        self._folded = tuple(_folded(pattern.encode("latin-1")) for pattern in self.patterns)

    def matches(self, name: bytes) -> bool:
        folded = _folded(name)
        return any(fnmatch.fnmatchcase(folded, pattern) for pattern in self._folded)

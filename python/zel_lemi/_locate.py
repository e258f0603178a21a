"""Where the package looks for the built Linux plug-in."""

from __future__ import annotations

import os
from pathlib import Path

from ._errors import PluginError

PLUGIN_FILE = "ZEL.In.Lemi.so"
ENVIRONMENT_VARIABLE = "ZEL_LEMI_PLUGIN"

_PACKAGE_FOLDER = Path(__file__).resolve().parent
# python/zel_lemi/ in the project tree, beside the project's build/ folder.
_PROJECT_BUILD = _PACKAGE_FOLDER.parent.parent / "build" / PLUGIN_FILE


def plugin_path() -> Path:
    """The plug-in this package loads.

    ``$ZEL_LEMI_PLUGIN`` when it is set (a deliberate choice wins over what happens to lie
    around, and is never passed over in silence); else the copy installed beside the package;
    else the project's ``build/ZEL.In.Lemi.so`` when the package runs from the source tree.
    Raises PluginError naming every place looked at.
    """
    chosen = os.environ.get(ENVIRONMENT_VARIABLE)
    if chosen:
        path = Path(chosen)
        if not path.is_file():
            raise PluginError(f"{ENVIRONMENT_VARIABLE} names {path}, which is not a file")
        return path
    for candidate in (_PACKAGE_FOLDER / PLUGIN_FILE, _PROJECT_BUILD):
        if candidate.is_file():
            return candidate
    raise PluginError(
        f"cannot find the plug-in {PLUGIN_FILE}; looked at ${ENVIRONMENT_VARIABLE} (not set), "
        f"{_PACKAGE_FOLDER / PLUGIN_FILE} and {_PROJECT_BUILD} (neither exists). Build it "
        f"(cmake --build build --target ZEL.In.Lemi) or set {ENVIRONMENT_VARIABLE} to its path"
    )

"""LEMI-417 and LEMI-424 magnetotelluric recordings as numpy arrays and pandas frames, read by
the ZEL.In.Lemi plug-in itself: exactly what a host application of the plug-in receives.

    import zel_lemi
    survey = zel_lemi.read("examples")
    for recording in survey:
        print(recording.name, recording.start, len(recording))
    nT_and_mV = survey[0].physical()

Values: ``Recording.values`` are float32 as delivered (Bx, By, Bz in nT ÷ 90; E1 to E4 in
volts); ``physical()`` and ``to_pandas()`` give nT and mV in float64. Times are UTC.
"""

from ._errors import IncompleteImport, NothingToImport, OverlapWarning, PluginError
from ._import import Import
from ._locate import plugin_path
from ._plugin import PluginInfo, loaded_plugin
from ._read import Probe, probe, read
from ._recording import Recording
from ._reports import Break, FileReport

__version__ = "0.1.0"


def plugin_info() -> PluginInfo:
    """The path, names, file filter and interface version of the plug-in the package loads."""
    return loaded_plugin().info


__all__ = [
    "Break",
    "FileReport",
    "Import",
    "IncompleteImport",
    "NothingToImport",
    "OverlapWarning",
    "PluginError",
    "PluginInfo",
    "Probe",
    "Recording",
    "plugin_info",
    "plugin_path",
    "probe",
    "read",
]

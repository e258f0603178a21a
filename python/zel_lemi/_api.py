"""The plug-in's binary interface (include/zel/plugin_api.h) as ctypes declares it.

The records are those of the 64-bit Linux build: natural alignment, every pointer and unread
field pointer-sized. The exports are stdcall on 32-bit Windows and the host functions cdecl;
on Linux both are the platform's one C convention, which is what ``ctypes.CDLL`` and
``ctypes.CFUNCTYPE`` use.
"""

from __future__ import annotations

import ctypes

INTERFACE_VERSION = 1
HEADER_BLOCK_SIZE = 2048
RECORDING_NAME_SIZE = 512
CHANNEL_COUNT = 7
MAX_BLOCK_SAMPLES = 960
BYTES_PER_ROW = CHANNEL_COUNT * ctypes.sizeof(ctypes.c_float)

# Slots of the host function table, counted from 1 as the plug-in counts them.
SLOT_BEGIN_IMPORT = 1
SLOT_PUT_HEADER = 2
SLOT_PUT_SAMPLES = 3
SLOT_END_IMPORT = 7
SLOT_IMPORT_VALUE = 9
HOST_SLOTS_TAKEN = 19

# Pointers arrive as plain addresses (c_void_p gives an int, or None for null): the host
# copies from them with ctypes.memmove and ctypes.string_at, never through Python objects.
BEGIN_IMPORT_FN = ctypes.CFUNCTYPE(ctypes.c_int32)
PUT_HEADER_FN = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p, ctypes.c_void_p)
PUT_SAMPLES_FN = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p, ctypes.c_int32, ctypes.c_int32)
END_IMPORT_FN = ctypes.CFUNCTYPE(ctypes.c_int32)
IMPORT_VALUE_FN = ctypes.CFUNCTYPE(ctypes.c_int32)
MESSAGE_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_void_p)

HostTable = ctypes.c_void_p * HOST_SLOTS_TAKEN


class PLUGIN_INFO(ctypes.Structure):
    _fields_ = [
        ("record_size", ctypes.c_int32),
        ("interface_version", ctypes.c_int32),
        ("short_name", ctypes.c_char_p),
        ("long_name", ctypes.c_char_p),
        ("file_filter", ctypes.c_char_p),
        ("format_name", ctypes.c_char_p),
        ("plugin_flags", ctypes.c_int32),
        ("reserved", ctypes.c_int32),
    ]


class IMPORT_REQUEST(ctypes.Structure):
    _fields_ = [
        ("unused_0", ctypes.c_void_p),
        ("base_directory", ctypes.c_char_p),
        ("file_count", ctypes.c_int32),
        ("file_names", ctypes.POINTER(ctypes.c_char_p)),
        ("unused_16", ctypes.c_void_p),
        ("unused_20", ctypes.c_void_p),
        ("unused_24", ctypes.c_void_p),
        ("message_callback", MESSAGE_CALLBACK),
        ("message_user_data", ctypes.c_void_p),
        ("import_value_out", ctypes.POINTER(ctypes.c_int32)),
    ]


EXPORTS = {
    "ZEL_Init": (ctypes.c_int32, [ctypes.c_int32, ctypes.POINTER(ctypes.c_void_p), ctypes.c_int32]),
    "ZEL_GetInfo": (ctypes.c_int32, [ctypes.POINTER(PLUGIN_INFO)]),
    "ZEL_Probe": (
        ctypes.c_int32,
        [
            ctypes.c_char_p,
            ctypes.c_char_p,
            ctypes.c_int32,
            ctypes.POINTER(ctypes.c_int32),
            ctypes.POINTER(ctypes.c_int32),
        ],
    ),
    "ZEL_Import": (ctypes.c_int32, [ctypes.POINTER(IMPORT_REQUEST)]),
    "ZEL_Shutdown": (None, []),
}

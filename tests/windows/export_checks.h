// What a Windows host relies on before it imports anything: the DLL loads, each export
// resolves under both names to one entry, every export removes exactly its own arguments
// from the stack (stdcall) even when called on a 4-byte aligned stack, and PLUGIN_INFO
// comes back in the 32-bit layout.
#pragma once

namespace lemi::windows_host {

// Prints each failure to stderr; true when there was none.
bool check_exports(const char *dll_path);

} // namespace lemi::windows_host

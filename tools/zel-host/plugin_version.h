// The version a Linux build of the plug-in carries as an ELF note (owner "ZEL", type 1), the
// counterpart of the Windows DLL's version resource. It is read from the loaded image, so it
// is the version of the library actually in use.
#pragma once

#include <optional>
#include <string>

namespace zel_host {

// The version noted in the loaded library that holds this address; none when it has no note.
std::optional<std::string> version_note_of(const void *address_in_library);

} // namespace zel_host

// Full paths in the form the system's file calls take them: bytes on POSIX, UTF-16 on Windows
// (the host's texts are in the ANSI code page and are converted before any character of them
// is looked at), always zero-terminated. A path that does not fit the system's limit is not
// built: nothing is ever cut, so a too long path can never name another file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lemi {

#ifdef _WIN32
using PathUnit = wchar_t;
// The wide file calls' limit in UTF-16 units, a "\\?\" prefix included.
constexpr std::size_t path_capacity = 32767;
#else
using PathUnit = char;
// PATH_MAX less its terminating zero.
constexpr std::size_t path_capacity = 4095;
#endif

// The longest host text looked at for a path: more than any that converts to one that fits,
// with room for trailing blanks.
constexpr std::size_t host_path_text_limit = 65536;

struct SystemPath {
    std::size_t length = 0;
    std::array<PathUnit, path_capacity + 1> units;
#ifdef _WIN32
    // The joined path before Windows resolves it into units (long paths only).
    std::array<PathUnit, path_capacity + 1> draft;
#endif
};

// The trimmed name appended to the trimmed folder ("." when blank), with a separator between
// them unless the folder ends in "\" or "/". False when the result does not fit.
bool build_path(SystemPath &path, std::string_view folder, std::string_view name);

// A path the host gives whole, trimmed. False when it is blank or does not fit.
bool build_path(SystemPath &path, std::string_view whole);

// The name as the system resolves it when it opens the path that starts with start and ends
// with the name: without trailing blanks, and on Windows without the trailing dots and blanks
// of its last component either, unless the path is in the literal "\\?\" form.
std::string_view resolved_name(std::string_view start, std::string_view name);

} // namespace lemi

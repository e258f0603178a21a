// The two kinds of recording the plug-in reads.
#pragma once

#include <cstdint>

namespace lemi {

enum class FileKind : std::uint8_t {
    lemi417, // binary records
    lemi424, // text lines
};

} // namespace lemi

// What every text parser of the plug-in returns, in the manner of std::from_chars: where it
// stopped reading and why. On success end lies past what was read; on failure it points at the
// field that does not convert, and nothing has been stored.
#pragma once

#include <system_error>

namespace lemi {

struct ParseResult {
    const char *end = nullptr;
    std::errc error{};

    constexpr bool ok() const { return error == std::errc{}; }
};

} // namespace lemi

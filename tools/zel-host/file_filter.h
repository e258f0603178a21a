// The plug-in's file-type filter: pairs of a description and a file-name pattern, each item
// ended by "|"; a pattern may list several alternatives separated by ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zel_host {

struct FilterEntry {
    std::string description;
    std::string pattern;
};

std::vector<FilterEntry> parse_filter(std::string_view filter);

// "*" any run of characters, "?" any one character; letters compared without regard to case.
bool matches_pattern(std::string_view pattern, std::string_view name);
bool matches_filter(const std::vector<FilterEntry> &filter, std::string_view name);

} // namespace zel_host

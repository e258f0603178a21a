/*
 * Parses a "|"-separated filter into description and pattern pairs and matches file names against
 * them. A name fits the filter when one ";"-separated alternative of one entry matches the whole
 * name, not just a part of it. Case folding covers the ASCII letters alone.
 */
#include "zel-host/file_filter.h"

namespace zel_host {
namespace {

char fold(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    // The parts are views into text, which must outlive them. Empty parts inside are kept but a
    // last empty one is dropped: "a||b|" gives "a", "" and "b".
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find(separator, begin)) != std::string_view::npos; begin = end + 1)
        parts.push_back(text.substr(begin, end - begin));
    if (begin < text.size())
        parts.push_back(text.substr(begin));
    return parts;
}

} // namespace

std::vector<FilterEntry> parse_filter(std::string_view filter)
{
    const std::vector<std::string_view> items = split(filter, '|');
    std::vector<FilterEntry> entries;
    // An item left without a partner at the end is ignored.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2)
        entries.push_back({std::string(items[i]), std::string(items[i + 1])});
    return entries;
}

// Iterative matching with one backtrack point: the last "*" seen.
bool matches_pattern(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (star != std::string_view::npos) {
            // Lets the last "*" take one more character and tries again. For "*ab" and "aab", the
            // "b" fails at the second "a"; matching restarts there and succeeds.
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool matches_filter(const std::vector<FilterEntry> &filter, std::string_view name)
{
    for (const FilterEntry &entry : filter)
        for (const std::string_view alternative : split(entry.pattern, ';'))
            if (!alternative.empty() && matches_pattern(alternative, name))
                return true;
    return false;
}

} // namespace zel_host

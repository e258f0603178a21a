/*
 * Checks network, location and station codes for length and characters and throws HostError for
 * one that does not fit. The public functions differ only in the rule they pass to check_code().
 */
#include "zel-host/seed_codes.h"

#include "zel-host/host_error.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

namespace zel_host {
namespace {

struct CodeRule {
    const char *kind;
    std::size_t shortest;
    std::size_t longest;
};

bool upper_case_letter_or_digit(char c)
{
    // Plain range comparisons keep the locale out of it; lower-case and accented letters fail.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string length_text(const CodeRule &rule)
{
    // The station rule reads "1 to 5"; a rule with equal bounds would give a single number.
    if (rule.shortest == rule.longest)
        return std::to_string(rule.longest);
    return fmt::format("{} to {}", rule.shortest, rule.longest);
}

void check_code(const std::string &code, const CodeRule &rule)
{
    const bool fits = code.size() >= rule.shortest && code.size() <= rule.longest &&
                      std::all_of(code.begin(), code.end(), upper_case_letter_or_digit);
    if (!fits)
        throw HostError(fmt::format("\"{}\" is not a {} code: miniSEED and StationXML take {} upper-case letters "
                                    "A-Z and digits 0-9",
                                    code, rule.kind, length_text(rule)));
}

} // namespace

void check_network_code(const std::string &code)
{
    check_code(code, {"network", 1, 2});
}

void check_location_code(const std::string &code)
{
    // A location may be empty: the shortest length is 0, and all_of holds for no characters.
    check_code(code, {"location", 0, 2});
}

void check_station_code(const std::string &code)
{
    check_code(code, {"station", 1, 5});
}

} // namespace zel_host

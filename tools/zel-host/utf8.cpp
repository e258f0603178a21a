/*
 * Checks the bytes in one pass, a sequence at a time: lead_of turns the first byte into a length
 * and a range for the second byte, and is_utf8 holds the following bytes to them. The first
 * violation ends the walk, and empty input passes.
 */
#include "zel-host/utf8.h"


namespace zel_host {
namespace {

struct Lead {
    int continuations;
    unsigned char second_low; // the range the byte after the lead must lie in
    unsigned char second_high;
};

// The well-formed byte sequences of the Unicode standard, by their first byte.
bool lead_of(unsigned char byte, Lead &lead)
{
    // 0xed must be tested before the 0xe1 to 0xef range that contains it, or the surrogate ed a0
    // 80 would pass.
    if (byte >= 0xc2 && byte <= 0xdf)
        lead = {1, 0x80, 0xbf};
    else if (byte == 0xe0)
        lead = {2, 0xa0, 0xbf};
    else if (byte == 0xed)
        lead = {2, 0x80, 0x9f};
    else if (byte >= 0xe1 && byte <= 0xef)
        lead = {2, 0x80, 0xbf};
    else if (byte == 0xf0)
        lead = {3, 0x90, 0xbf};
    else if (byte == 0xf4)
        lead = {3, 0x80, 0x8f};
    else if (byte >= 0xf1 && byte <= 0xf3)
        lead = {3, 0x80, 0xbf};
    else
        return false;
    return true;
}

bool is_continuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xbf;
}

} // namespace

bool is_utf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Where char is signed, bytes from 0x80 up would be negative and pass as ASCII without
        // this cast.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        Lead lead{};
        // Keeps the reads below in bounds: a lead with two continuations needs three bytes left,
        // so two left fails.
        if (!lead_of(byte, lead) || bytes.size() - i <= static_cast<std::size_t>(lead.continuations))
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < lead.second_low || second > lead.second_high)
            return false;
        for (int k = 2; k <= lead.continuations; ++k)
            if (!is_continuation(static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)])))
                return false;
        i += 1 + static_cast<std::size_t>(lead.continuations);
    }
    return true;
}

} // namespace zel_host

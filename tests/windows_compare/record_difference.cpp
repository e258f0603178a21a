/*
 * Explains a failed comparison of two records by naming the first event that differs, rather than
 * a raw file offset. Equal byte vectors end the work at once; otherwise both are split into
 * events, and these are compared pairwise by position, on tag, size and payload. An event present
 * in only one record therefore shifts the later pairs, and only the first unequal pair is
 * reported. Counting by tag uses the same splitting.
 */
#include "windows_compare/record_difference.h"

#include <algorithm>
#include <cstddef>

#include "windows/host_record.h"

namespace lemi::test {

namespace {

std::string describe(const host_record::Event &event)
{
    return std::string("'") + event.tag + "' of " + std::to_string(event.size) + " bytes";
}

std::size_t first_unequal_byte(const std::vector<std::uint8_t> &a, const host_record::Event &in_a,
                               const std::vector<std::uint8_t> &b, const host_record::Event &in_b)
{
    // The mismatch call has no end for the second range, so the shorter payload must bound both.
    // With 16 and 20 bytes that agree throughout the first 16, the result is 16.
    const std::size_t common = std::min(in_a.size, in_b.size);
    const auto a_begin = a.begin() + static_cast<std::ptrdiff_t>(in_a.offset);
    const auto b_begin = b.begin() + static_cast<std::ptrdiff_t>(in_b.offset);
    const auto parted = std::mismatch(a_begin, a_begin + static_cast<std::ptrdiff_t>(common), b_begin);
    return static_cast<std::size_t>(parted.first - a_begin);
}

} // namespace

std::string record_difference(const std::vector<std::uint8_t> &windows,
                              const std::vector<std::uint8_t> &linux_record)
{
    if (windows == linux_record)
        return {};
    const auto windows_events = host_record::events_of(windows);
    const auto linux_events = host_record::events_of(linux_record);
    const std::size_t common = std::min(windows_events.size(), linux_events.size());
    for (std::size_t i = 0; i < common; ++i) {
        const host_record::Event &w = windows_events[i];
        const host_record::Event &l = linux_events[i];
        const std::size_t byte = first_unequal_byte(windows, w, linux_record, l);
        // The byte test alone would miss a tag change over equal payloads, or a Linux payload that
        // merely runs longer.
        if (w.tag != l.tag || w.size != l.size || byte < w.size)
            return "event " + std::to_string(i + 1) + ": Windows " + describe(w) + ", Linux " + describe(l) +
                   ", first difference at payload byte " + std::to_string(byte);
    }
    // Reached when the paired events agree though the vectors differ, so the counts and total
    // lengths are the remaining clue.
    return "the records agree on " + std::to_string(common) + " events; Windows has " +
           std::to_string(windows_events.size()) + " events in " + std::to_string(windows.size()) +
           " bytes, Linux " + std::to_string(linux_events.size()) + " in " +
           std::to_string(linux_record.size());
}

int count_events(const std::vector<std::uint8_t> &record, char tag)
{
    const auto events = host_record::events_of(record);
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [tag](const host_record::Event &event) { return event.tag == tag; }));
}

} // namespace lemi::test

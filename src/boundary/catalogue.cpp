#include "boundary/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "boundary/c_text.h"
#include "identification/identification.h"
#include "identification/text.h"

namespace lemi {

namespace {

constexpr std::int32_t initial_room = 1 << 16;

// Byte-wise over the full fixed length, bytes above 127 as unsigned: what memcmp does.
template <std::size_t N> bool text_less(const std::array<char, N> &a, const std::array<char, N> &b)
{
    return std::memcmp(a.data(), b.data(), N) < 0;
}

template <std::size_t N> bool text_equal(const std::array<char, N> &a, const std::array<char, N> &b)
{
    return std::memcmp(a.data(), b.data(), N) == 0;
}

CATALOGUE_ENTRY make_entry(std::string_view file_name, const RECORDING_IDENTITY &identity)
{
    CATALOGUE_ENTRY entry{};
    put_padded(entry.file_name, file_name);
    entry.station_id.fill(' ');
    if (identity.found) {
        entry.station_id = identity.station_id;
        entry.start_seconds = identity.start_seconds;
    }
    return entry;
}

// entry_precedes is a consistent ordering when, within each station id, either every start
// time is positive (time, then name) or none is (name alone). Checked in the form a real
// catalogue takes: every entry with a station has a positive time, and the entries without
// one (the unidentified files, all at 0) agree among themselves.
bool precedence_is_consistent(std::span<const CATALOGUE_ENTRY> entries)
{
    bool blank_with_time = false;
    bool blank_without_time = false;
    for (const auto &entry : entries) {
        const bool timed = entry.start_seconds > 0;
        if (!is_blank(as_view(entry.station_id))) {
            if (!timed)
                return false;
        } else {
            (timed ? blank_with_time : blank_without_time) = true;
        }
    }
    return !(blank_with_time && blank_without_time);
}

void insertion_order(std::span<const CATALOGUE_ENTRY> entries, std::vector<std::uint32_t> &order)
{
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::uint32_t key = order[i];
        std::size_t j = i;
        while (j > 0 && entry_precedes(entries[key], entries[order[j - 1]])) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = key;
    }
}

void apply_order(std::span<CATALOGUE_ENTRY> entries, const std::vector<std::uint32_t> &order)
{
    std::vector<CATALOGUE_ENTRY> ordered;
    ordered.reserve(entries.size());
    for (const std::uint32_t index : order)
        ordered.push_back(entries[index]);
    std::copy(ordered.begin(), ordered.end(), entries.begin());
}

} // namespace

std::string_view join_path(PathText &buffer, std::string_view prefix, std::string_view name)
{
    const std::string_view head = trimmed(prefix).substr(0, buffer.size());
    const std::string_view tail = trimmed(name).substr(0, buffer.size() - head.size());
    std::copy(head.begin(), head.end(), buffer.begin());
    std::copy(tail.begin(), tail.end(), buffer.begin() + static_cast<std::ptrdiff_t>(head.size()));
    return {buffer.data(), head.size() + tail.size()};
}

std::vector<CATALOGUE_ENTRY> build_catalogue(const IMPORT_REQUEST &request,
                                             std::string_view directory_prefix)
{
    std::vector<CATALOGUE_ENTRY> entries;
    if (request.file_count <= 0 || request.file_names == nullptr)
        return entries;
    // The count is the host's word only; beyond this the vector grows as names turn out real.
    entries.reserve(static_cast<std::size_t>(std::min(request.file_count, initial_room)));
    std::array<char, 512> name;
    PathText path;
    for (std::int32_t i = 0; i < request.file_count; ++i) {
        copy_c_text(name, request.file_names[i]);
        if (is_blank(as_view(name)))
            continue;
        const auto identity = identify_recording(join_path(path, directory_prefix, as_view(name)));
        entries.push_back(make_entry(as_view(name), identity));
    }
    return entries;
}

bool entry_precedes(const CATALOGUE_ENTRY &a, const CATALOGUE_ENTRY &b)
{
    const bool a_blank = is_blank(as_view(a.station_id));
    const bool b_blank = is_blank(as_view(b.station_id));
    if (a_blank != b_blank)
        return !a_blank;
    if (!a_blank && !text_equal(a.station_id, b.station_id))
        return text_less(a.station_id, b.station_id);
    if (a.start_seconds > 0 && b.start_seconds > 0 && a.start_seconds != b.start_seconds)
        return a.start_seconds < b.start_seconds;
    return text_less(a.file_name, b.file_name);
}

void sort_catalogue(std::span<CATALOGUE_ENTRY> entries)
{
    if (entries.size() < 2)
        return;
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    // For a consistent order every stable sort gives the insertion procedure's result.
    if (precedence_is_consistent(entries))
        std::stable_sort(order.begin(), order.end(), [entries](std::uint32_t a, std::uint32_t b) {
            return entry_precedes(entries[a], entries[b]);
        });
    else
        insertion_order(entries, order);
    apply_order(entries, order);
}

} // namespace lemi

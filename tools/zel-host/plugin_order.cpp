/*
 * Sorts indexes, not the files themselves, by inserting them one at a time into an ordered list.
 * Station decides first, then start time, then name.
 */
#include "zel-host/plugin_order.h"

namespace zel_host {
namespace {

constexpr std::size_t station_width = 32;
constexpr std::size_t name_width = 512;

// Compares two texts as blank-padded fields of `width` characters, by unsigned character codes.
int compare_padded(const std::string &a, const std::string &b, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        // A position past the end reads as a blank, so "A" and "A " compare equal.
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

bool is_blank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// Blank stations go last, and times count only when both are positive. Starts 10, 0, 20 with names
// c, b, a then form a circle, so the result depends on the insertion steps in plugin_order;
// std::sort, which needs a strict weak ordering, cannot replace them.
bool precedes(const ProbedFile &a, const ProbedFile &b)
{
    const bool blank_a = is_blank(a.station);
    const bool blank_b = is_blank(b.station);
    if (!blank_a && !blank_b) {
        const int c = compare_padded(a.station, b.station, station_width);
        if (c != 0)
            return c < 0;
    } else if (blank_a != blank_b) {
        return !blank_a;
    }
    if (a.start_seconds > 0 && b.start_seconds > 0 && a.start_seconds != b.start_seconds)
        return a.start_seconds < b.start_seconds;
    return compare_padded(a.name, b.name, name_width) < 0;
}

} // namespace

std::vector<std::size_t> plugin_order(const std::vector<ProbedFile> &files)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::size_t j = order.size();
        order.push_back(i);
        // Stops at the first entry the new file does not strictly precede, so equal files keep
        // their input order.
        while (j > 0 && precedes(files[i], files[order[j - 1]])) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = i;
    }
    return order;
}

} // namespace zel_host

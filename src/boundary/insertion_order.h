// The order that inserting one station's files one by one, in the host's order, gives: each
// file moves left past every file it precedes and stops at the first it does not. Within one
// station a file precedes another by start time when both times are positive and differ, and
// by name otherwise; that relation need not be transitive, so only the procedure itself
// defines the result. Computed in O(n log n) over a balanced tree that finds each file's
// stopping place from the right.
#pragma once

#include <cstdint>
#include <span>

#include "time/civil_time.h"

namespace lemi {

// One file of a station: its start time and the rank of its name among all names (equal names
// share a rank, a smaller rank is a smaller name).
struct OrderKey {
    Seconds start_seconds;
    std::uint32_t name_rank;
};

// A tree node per file, with the summaries of its subtree that decide where a file stops.
struct OrderNode {
    std::uint32_t left;
    std::uint32_t right;
    std::uint32_t parent;
    std::uint32_t min_rank;            // over all files
    std::uint32_t min_untimed_rank;    // over the files whose time is 0 or negative
    std::uint32_t min_earliest_rank;   // over the files whose time is earliest_positive
    Seconds earliest_positive;         // the smallest positive time
};
static_assert(sizeof(OrderNode) == 32);

// True when key precedes other within one station.
bool key_precedes(const OrderKey &key, const OrderKey &other);

// Writes to order the indexes of keys in the procedure's result. nodes and order have room for
// keys.size() each.
void insertion_order(std::span<const OrderKey> keys, std::span<OrderNode> nodes,
                     std::span<std::uint32_t> order);

} // namespace lemi

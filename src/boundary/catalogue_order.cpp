// sort_catalogue: the insertion procedure's result in O(n log n).
//
// Stations compare as a consistent order (ids as text, blank after every id) and are decided
// before times and names, so the procedure keeps its sorted part grouped by station: a file
// passes every file of a later station and stops at any of an earlier one. Its place is
// therefore decided among the files of its own station alone, in the host's order: each
// station is ordered on its own and the stations follow each other.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "boundary/catalogue.h"
#include "boundary/insertion_order.h"

namespace lemi {

namespace {

// The working memory of one ordering, taken in one piece: the entries' indexes in the order
// being built, their keys grouped by station, the tree, and one station's result.
struct OrderScratch {
    std::uint32_t *indexes;
    OrderKey *keys;
    OrderNode *nodes;
    std::uint32_t *order;
};

constexpr std::size_t scratch_bytes_per_entry =
    sizeof(OrderNode) + sizeof(OrderKey) + 2 * sizeof(std::uint32_t);
static_assert(alignof(OrderNode) >= alignof(OrderKey) && alignof(OrderKey) >= alignof(std::uint32_t));

void *take_scratch(std::size_t n, OrderScratch &scratch)
{
    if (n > SIZE_MAX / scratch_bytes_per_entry)
        return nullptr;
    void *block = std::malloc(n * scratch_bytes_per_entry);
    if (block == nullptr)
        return nullptr;
    auto *bytes = static_cast<unsigned char *>(block);
    scratch.nodes = reinterpret_cast<OrderNode *>(bytes);
    scratch.keys = reinterpret_cast<OrderKey *>(bytes + n * sizeof(OrderNode));
    scratch.indexes = reinterpret_cast<std::uint32_t *>(bytes + n * (sizeof(OrderNode) + sizeof(OrderKey)));
    scratch.order = scratch.indexes + n;
    return block;
}

bool station_before(const CatalogueEntry &a, const CatalogueEntry &b)
{
    const bool a_blank = a.station == blank_station;
    const bool b_blank = b.station == blank_station;
    if (a_blank || b_blank)
        return !a_blank && b_blank;
    return std::memcmp(a.station.data(), b.station.data(), a.station.size()) < 0;
}

bool same_station(const CatalogueEntry &a, const CatalogueEntry &b)
{
    return !station_before(a, b) && !station_before(b, a);
}

// rank_of[i]: the rank of entry i's name; equal names share one.
void rank_names(std::span<const CatalogueEntry> entries, std::uint32_t *by_name,
                std::uint32_t *rank_of)
{
    const std::size_t n = entries.size();
    std::sort(by_name, by_name + n, [entries](std::uint32_t a, std::uint32_t b) {
        return compare_names(entries[a].name, entries[b].name) < 0;
    });
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && compare_names(entries[by_name[k - 1]].name, entries[by_name[k]].name) != 0)
            ++rank;
        rank_of[by_name[k]] = rank;
    }
}

// Where every time of a station is positive, or none is, one file precedes another exactly
// when a plain comparison of (time, name) says so, and a sort that keeps the host's order
// among equals gives the procedure's result.
bool station_is_consistent(std::span<const OrderKey> keys)
{
    const bool first_timed = keys.front().start_seconds > 0;
    return std::all_of(keys.begin(), keys.end(),
                       [first_timed](const OrderKey &key) { return (key.start_seconds > 0) == first_timed; });
}

void order_station(std::span<const OrderKey> keys, const OrderScratch &scratch)
{
    const std::span<std::uint32_t> order{scratch.order, keys.size()};
    if (!station_is_consistent(keys)) {
        insertion_order(keys, {scratch.nodes, keys.size()}, order);
        return;
    }
    for (std::size_t j = 0; j < order.size(); ++j)
        order[j] = static_cast<std::uint32_t>(j);
    std::sort(order.begin(), order.end(), [keys](std::uint32_t a, std::uint32_t b) {
        if (key_precedes(keys[a], keys[b]))
            return true;
        return !key_precedes(keys[b], keys[a]) && a < b;
    });
}

// indexes[first, first + count) is one station in the host's order; reorders it.
void order_station_run(const OrderScratch &scratch, std::size_t first, std::size_t count)
{
    std::uint32_t *run = scratch.indexes + first;
    order_station({scratch.keys + first, count}, scratch);
    for (std::size_t j = 0; j < count; ++j)
        scratch.order[j] = run[scratch.order[j]];
    std::copy_n(scratch.order, count, run);
}

// Moves entries so that position k holds the entry that was at indexes[k], one cycle at a time.
void apply_order(std::span<CatalogueEntry> entries, std::uint32_t *indexes)
{
    for (std::size_t start = 0; start < entries.size(); ++start) {
        if (indexes[start] == start)
            continue;
        const CatalogueEntry held = entries[start];
        std::size_t k = start;
        for (;;) {
            const std::size_t next = indexes[k];
            indexes[k] = static_cast<std::uint32_t>(k);
            if (next == start) {
                entries[k] = held;
                break;
            }
            entries[k] = entries[next];
            k = next;
        }
    }
}

void order_with_scratch(std::span<CatalogueEntry> entries, const OrderScratch &scratch)
{
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i)
        scratch.indexes[i] = static_cast<std::uint32_t>(i);
    rank_names(entries, scratch.indexes, scratch.order);
    std::sort(scratch.indexes, scratch.indexes + n, [entries](std::uint32_t a, std::uint32_t b) {
        if (station_before(entries[a], entries[b]))
            return true;
        return !station_before(entries[b], entries[a]) && a < b;
    });
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = scratch.indexes[k];
        scratch.keys[k] = {entries[i].start_seconds, scratch.order[i]};
    }
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && same_station(entries[scratch.indexes[first]], entries[scratch.indexes[last]]))
            ++last;
        order_station_run(scratch, first, last - first);
        first = last;
    }
    apply_order(entries, scratch.indexes);
}

// The procedure itself, in place: quadratic, but it needs no memory.
void literal_insertion(std::span<CatalogueEntry> entries)
{
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const CatalogueEntry key = entries[i];
        std::size_t j = i;
        for (; j > 0 && entry_precedes(key, entries[j - 1]); --j)
            entries[j] = entries[j - 1];
        entries[j] = key;
    }
}

} // namespace

void sort_catalogue(std::span<CatalogueEntry> entries)
{
    if (entries.size() < 2)
        return;
    OrderScratch scratch;
    void *block = take_scratch(entries.size(), scratch);
    if (block == nullptr) {
        literal_insertion(entries);
        return;
    }
    order_with_scratch(entries, scratch);
    std::free(block);
}

} // namespace lemi

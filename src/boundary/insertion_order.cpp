#include "boundary/insertion_order.h"

#include <algorithm>
#include <limits>

namespace lemi {

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
constexpr Seconds no_time = std::numeric_limits<Seconds>::max();

// Heap priorities from a fixed mix of the insertion index: the tree stays balanced in
// expectation wherever the files come to stand, and the result never depends on them.
std::uint32_t priority(std::uint32_t index)
{
    std::uint32_t x = index + 1;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

void summarise_self(OrderNode &node, const OrderKey &key)
{
    const bool timed = key.start_seconds > 0;
    node.min_rank = key.name_rank;
    node.min_untimed_rank = timed ? none : key.name_rank;
    node.min_earliest_rank = timed ? key.name_rank : none;
    node.earliest_positive = timed ? key.start_seconds : no_time;
}

void add_child_summary(OrderNode &node, const OrderNode &child)
{
    node.min_rank = std::min(node.min_rank, child.min_rank);
    node.min_untimed_rank = std::min(node.min_untimed_rank, child.min_untimed_rank);
    if (child.earliest_positive < node.earliest_positive) {
        node.earliest_positive = child.earliest_positive;
        node.min_earliest_rank = child.min_earliest_rank;
    } else if (child.earliest_positive == node.earliest_positive) {
        node.min_earliest_rank = std::min(node.min_earliest_rank, child.min_earliest_rank);
    }
}

void summarise(std::span<OrderNode> nodes, std::span<const OrderKey> keys, std::uint32_t i)
{
    OrderNode &node = nodes[i];
    summarise_self(node, keys[i]);
    if (node.left != none)
        add_child_summary(node, nodes[node.left]);
    if (node.right != none)
        add_child_summary(node, nodes[node.right]);
}

// True when the subtree holds a file that key does not precede, one it would stop at. Below a
// positive key time every positive time stops it; at equal times and for times of 0 or below
// the names decide; for a key without a positive time the names decide everywhere.
bool subtree_stops(const OrderNode &subtree, const OrderKey &key)
{
    if (key.start_seconds <= 0)
        return subtree.min_rank <= key.name_rank;
    if (subtree.earliest_positive < key.start_seconds)
        return true;
    if (subtree.earliest_positive == key.start_seconds &&
        subtree.min_earliest_rank <= key.name_rank)
        return true;
    return subtree.min_untimed_rank <= key.name_rank;
}

// The key goes right of node t when t or anything right of it stops the key: its place is just
// after the rightmost file that stops it.
bool goes_right_of(std::span<const OrderNode> nodes, std::span<const OrderKey> keys,
                   std::uint32_t t, const OrderKey &key)
{
    if (!key_precedes(key, keys[t]))
        return true;
    const std::uint32_t right = nodes[t].right;
    return right != none && subtree_stops(nodes[right], key);
}

void attach_leaf(std::span<OrderNode> nodes, std::span<const OrderKey> keys, std::uint32_t root,
                 std::uint32_t i)
{
    std::uint32_t t = root;
    for (;;) {
        std::uint32_t &child =
            goes_right_of(nodes, keys, t, keys[i]) ? nodes[t].right : nodes[t].left;
        if (child == none) {
            child = i;
            nodes[i].parent = t;
            return;
        }
        t = child;
    }
}

// Lifts x above its parent, keeping the in-order sequence.
void rotate_up(std::span<OrderNode> nodes, std::uint32_t x)
{
    const std::uint32_t p = nodes[x].parent;
    const std::uint32_t g = nodes[p].parent;
    if (nodes[p].left == x) {
        nodes[p].left = nodes[x].right;
        if (nodes[x].right != none)
            nodes[nodes[x].right].parent = p;
        nodes[x].right = p;
    } else {
        nodes[p].right = nodes[x].left;
        if (nodes[x].left != none)
            nodes[nodes[x].left].parent = p;
        nodes[x].left = p;
    }
    nodes[p].parent = x;
    nodes[x].parent = g;
    if (g != none)
        (nodes[g].left == p ? nodes[g].left : nodes[g].right) = x;
}

// Inserts file i into the tree of files 0 .. i-1; returns the new root.
std::uint32_t insert(std::span<OrderNode> nodes, std::span<const OrderKey> keys, std::uint32_t root,
                     std::uint32_t i)
{
    nodes[i].left = nodes[i].right = nodes[i].parent = none;
    summarise_self(nodes[i], keys[i]);
    if (root == none)
        return i;
    attach_leaf(nodes, keys, root, i);
    while (nodes[i].parent != none && priority(nodes[i].parent) < priority(i)) {
        const std::uint32_t lowered = nodes[i].parent;
        rotate_up(nodes, i);
        summarise(nodes, keys, lowered);
    }
    for (std::uint32_t t = i; t != none; t = nodes[t].parent)
        summarise(nodes, keys, t);
    return nodes[i].parent == none ? i : root;
}

std::uint32_t leftmost(std::span<const OrderNode> nodes, std::uint32_t t)
{
    while (nodes[t].left != none)
        t = nodes[t].left;
    return t;
}

std::uint32_t successor(std::span<const OrderNode> nodes, std::uint32_t t)
{
    if (nodes[t].right != none)
        return leftmost(nodes, nodes[t].right);
    std::uint32_t parent = nodes[t].parent;
    while (parent != none && nodes[parent].right == t) {
        t = parent;
        parent = nodes[t].parent;
    }
    return parent;
}

} // namespace

bool key_precedes(const OrderKey &key, const OrderKey &other)
{
    if (key.start_seconds > 0 && other.start_seconds > 0 &&
        key.start_seconds != other.start_seconds)
        return key.start_seconds < other.start_seconds;
    return key.name_rank < other.name_rank;
}

void insertion_order(std::span<const OrderKey> keys, std::span<OrderNode> nodes,
                     std::span<std::uint32_t> order)
{
    const auto count = static_cast<std::uint32_t>(keys.size());
    if (count == 0)
        return;
    std::uint32_t root = none;
    for (std::uint32_t i = 0; i < count; ++i)
        root = insert(nodes, keys, root, i);
    std::size_t k = 0;
    for (std::uint32_t t = leftmost(nodes, root); t != none; t = successor(nodes, t))
        order[k++] = t;
}

} // namespace lemi

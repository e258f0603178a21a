#include "base/owned_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace lemi {
namespace {

TEST(OwnedArray, HoldsValueInitialisedItems)
{
    OwnedArray<std::int64_t> items;
    ASSERT_TRUE(items.allocate(3));
    ASSERT_EQ(items.size(), 3u);
    for (const std::int64_t item : items.items())
        EXPECT_EQ(item, 0);
    items[2] = 7;
    OwnedArray<std::int64_t> moved = std::move(items);
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[2], 7);
    EXPECT_EQ(items.size(), 0u);
    ASSERT_TRUE(moved.allocate(0));
    EXPECT_EQ(moved.size(), 0u);
}

// A count whose bytes do not fit a size is memory that cannot be had, and reported so.
TEST(OwnedArray, ReportsWhatItCannotAllocate)
{
    OwnedArray<std::int64_t> items;
    ASSERT_TRUE(items.allocate(5));
    EXPECT_FALSE(items.allocate(std::numeric_limits<std::size_t>::max() / sizeof(std::int64_t) + 1));
    EXPECT_EQ(items.size(), 0u);
    EXPECT_EQ(items.data(), nullptr);
}

} // namespace
} // namespace lemi

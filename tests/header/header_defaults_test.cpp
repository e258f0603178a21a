/*
 * Checks the default header and the reset of a single channel record on blocks filled with
 * garbage, so that a byte left unset, or one changed outside the record, makes the comparison
 * fail.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "support/expected_header.h"
#include "header/header_block.h"

namespace lemi {
namespace {

constexpr std::uint8_t garbage = 0x5C;

TEST(HeaderDefaults, GiveTheDefaultLayoutWhateverTheBlockHeld)
{
    HeaderBlock block;
    block.bytes.fill(garbage);
    set_header_defaults(block);
    EXPECT_TRUE(test::same_bytes(block.bytes, test::expected_defaults()));
}

class BlockChannelReset : public ::testing::TestWithParam<int> {};

TEST_P(BlockChannelReset, TouchesOnlyThatRecord)
{
    const int k = GetParam();
    HeaderBlock block;
    block.bytes.fill(garbage);
    reset_block_channel(block, k);

    test::BlockBytes expected;
    expected.fill(garbage);
    // Records are numbered from 1 and lie 54 bytes apart from offset 88: record 8 starts at 88 +
    // 54 * 7 = 466, and record 16 ends just before 952.
    if (k >= 1 && k <= 16)
        test::poke_default_record(std::span<std::uint8_t>(expected).subspan(static_cast<std::size_t>(88 + 54 * (k - 1)), 54));
    EXPECT_TRUE(test::same_bytes(block.bytes, expected));
}

// 0 and 17 name no record and change nothing.
INSTANTIATE_TEST_SUITE_P(Records, BlockChannelReset, ::testing::Values(0, 1, 8, 16, 17));

} // namespace
} // namespace lemi

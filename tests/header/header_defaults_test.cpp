/*
 * Fills a header block with one repeated non-zero byte before setting the defaults, so the
 * expected layout cannot rest on bytes already zero.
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

} // namespace
} // namespace lemi

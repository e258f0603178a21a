#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "header/expected_block.h"
#include "header/header_block.h"

namespace lemi {
namespace {

constexpr std::uint8_t untouched = 0xAB;

struct STORE_CASE {
    std::string name;
    std::function<void(FieldBytes)> store;
    std::int32_t offset;
    std::vector<std::uint8_t> expected; // the bytes from offset on; every other byte stays untouched
};

std::vector<std::uint8_t> text_bytes(std::string_view text) { return {text.begin(), text.end()}; }

const std::uint8_t three_bytes[] = {0x01, 0x02, 0x03};

std::vector<STORE_CASE> store_cases()
{
    return {
        {"text_padded_with_blanks", [](FieldBytes b) { put_text(b, 100, 16, "Bx"); }, 100,
         text_bytes("Bx              ")},
        {"text_cut_at_width", [](FieldBytes b) { put_text(b, 100, 16, "ABCDEFGHIJKLMNOPQRST"); }, 100,
         text_bytes("ABCDEFGHIJKLMNOP")},
        {"text_width_zero", [](FieldBytes b) { put_text(b, 100, 0, "Bx"); }, 100, {}},
        {"text_width_negative", [](FieldBytes b) { put_text(b, 100, -1, "Bx"); }, 100, {}},
        {"text_keeps_zero_byte", [](FieldBytes b) { put_text(b, 62, 16, std::string_view("\0       ", 8)); }, 62,
         text_bytes(std::string_view("\0               ", 16))},
        {"int16_minus_one", [](FieldBytes b) { put_int16(b, 8, -1); }, 8, {0xFF, 0xFF}},
        {"int16_forty", [](FieldBytes b) { put_int16(b, 58, 40); }, 58, {0x28, 0x00}},
        {"int32_negative", [](FieldBytes b) { put_int32(b, 24, -2); }, 24, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int32_packed_ratio", [](FieldBytes b) { put_int32(b, 118, static_cast<std::int32_t>(0x805A0001u)); }, 118,
         {0x01, 0x00, 0x5A, 0x80}},
        {"int64", [](FieldBytes b) { put_int64(b, 1000, 0x0102030405060708); }, 1000,
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"float32_hundred", [](FieldBytes b) { put_float32(b, 94, 100.0f); }, 94, {0x00, 0x00, 0xC8, 0x42}},
        {"float64_one", [](FieldBytes b) { put_float64(b, 16, 1.0); }, 16,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {"bytes_copied", [](FieldBytes b) { put_bytes(b, 40, 3, three_bytes); }, 40, {0x01, 0x02, 0x03}},
        {"bytes_negative_count", [](FieldBytes b) { put_bytes(b, 40, -1, three_bytes); }, 40, {}},
        {"last_two_bytes", [](FieldBytes b) { put_text(b, 2046, 2, "$$"); }, 2046, {0x24, 0x24}},
        // A field reaching outside the block is ignored as a whole.
        {"int32_past_end", [](FieldBytes b) { put_int32(b, 2046, -1); }, 2046, {}},
        {"text_past_end", [](FieldBytes b) { put_text(b, 2040, 16, "UNKNOWN"); }, 2040, {}},
        {"int16_before_start", [](FieldBytes b) { put_int16(b, -1, -1); }, 0, {}},
        {"float64_far_offset", [](FieldBytes b) { put_float64(b, 0x7FFFFFFC, 1.0); }, 0, {}},
    };
}

class FieldStore : public ::testing::TestWithParam<STORE_CASE> {};

TEST_P(FieldStore, StoresExactlyTheFieldBytes)
{
    const STORE_CASE &c = GetParam();
    HEADER_BLOCK block;
    block.bytes.fill(untouched);
    c.store(block.bytes);

    test::BlockBytes expected;
    expected.fill(untouched);
    std::copy(c.expected.begin(), c.expected.end(), expected.begin() + c.offset);
    EXPECT_TRUE(test::same_bytes(block.bytes, expected));
}

INSTANTIATE_TEST_SUITE_P(Table, FieldStore, ::testing::ValuesIn(store_cases()),
                         [](const auto &info) { return info.param.name; });

TEST(FieldLoad, ReadsSignedLittleEndianValues)
{
    HEADER_BLOCK block;
    test::poke(block.bytes, 8, {0xFF, 0xFF});
    test::poke(block.bytes, 58, {0x28, 0x00});
    test::poke(block.bytes, 118, {0x01, 0x00, 0x5A, 0x80});
    test::poke(block.bytes, 2044, {0x01, 0x00, 0x24, 0x24});

    EXPECT_EQ(get_int16(block.bytes, 8), -1);
    EXPECT_EQ(get_int16(block.bytes, 58), 40);
    EXPECT_EQ(get_int32(block.bytes, 118), static_cast<std::int32_t>(0x805A0001u));
    EXPECT_EQ(get_int16(block.bytes, 2046), 0x2424);
}

TEST(FieldLoad, FieldOutsideTheBlockReadsAsZero)
{
    HEADER_BLOCK block;
    block.bytes.fill(untouched);
    EXPECT_EQ(get_int16(block.bytes, 2047), 0);
    EXPECT_EQ(get_int32(block.bytes, 2045), 0);
    EXPECT_EQ(get_int32(block.bytes, -4), 0);
}

TEST(FieldOperations, WorkOnASingleChannelRecord)
{
    CHANNEL_RECORD record;
    put_int16(record.bytes, 52, -1);
    put_int32(record.bytes, 51, 7);
    EXPECT_EQ(get_int16(record.bytes, 52), -1);
    EXPECT_EQ(record.bytes[51], 0);
}

} // namespace
} // namespace lemi

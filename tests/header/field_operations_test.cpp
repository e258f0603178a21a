/*
 * Checks the functions that store text, integers and floats at a byte offset. Each table case runs
 * one store on a block filled with a pattern, then compares the whole block with a pattern block
 * into which only the expected bytes were copied. That shows wrong bytes and stray writes alike. A
 * last test uses the same functions on a single channel record, where the limit is the size of the
 * record.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/expected_header.h"
#include "header/header_block.h"

namespace lemi {
namespace {

constexpr std::uint8_t untouched = 0xAB;

struct StoreCase {
    std::string name;
    std::function<void(FieldBytes)> store;
    // Usually the offset used inside store. Where that offset is itself unusable, as with -1, it
    // is 0, because the test adds it to an iterator even when nothing is expected.
    std::int32_t offset;
    std::vector<std::uint8_t> expected; // the bytes from offset on; every other byte stays untouched
};

// Test output names a case, not its bytes.
void PrintTo(const StoreCase &c, std::ostream *out) { *out << c.name; }

// Takes a view, so zero bytes inside the text are kept when the caller states the length.
std::vector<std::uint8_t> text_bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<StoreCase> store_cases()
{
    // Numbers are expected low byte first: 100.0f is 0x42C80000 and is stored as 00 00 C8 42. Text
    // is cut or filled with blanks to its width, and a width of 0 or less stores nothing. For the
    // far offset, 0x7FFFFFFC + 8 no longer fits 32 signed bits, so a range check that formed this
    // sum in 32 bits would overflow.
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
        {"float32_hundred", [](FieldBytes b) { put_float32(b, 94, 100.0f); }, 94, {0x00, 0x00, 0xC8, 0x42}},
        {"float64_one", [](FieldBytes b) { put_float64(b, 16, 1.0); }, 16,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {"last_two_bytes", [](FieldBytes b) { put_text(b, 2046, 2, "$$"); }, 2046, {0x24, 0x24}},
        // A field reaching outside the block is ignored as a whole.
        {"int32_past_end", [](FieldBytes b) { put_int32(b, 2046, -1); }, 2046, {}},
        {"text_past_end", [](FieldBytes b) { put_text(b, 2040, 16, "UNKNOWN"); }, 2040, {}},
        {"int16_before_start", [](FieldBytes b) { put_int16(b, -1, -1); }, 0, {}},
        {"float64_far_offset", [](FieldBytes b) { put_float64(b, 0x7FFFFFFC, 1.0); }, 0, {}},
    };
}

class FieldStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(FieldStore, StoresExactlyTheFieldBytes)
{
    const StoreCase &c = GetParam();
    HeaderBlock block;
    block.bytes.fill(untouched);
    c.store(block.bytes);

    test::BlockBytes expected;
    expected.fill(untouched);
    // Copies nothing when expected is empty, so the whole block then has to hold the pattern
    // still.
    std::copy(c.expected.begin(), c.expected.end(), expected.begin() + c.offset);
    EXPECT_TRUE(test::same_bytes(block.bytes, expected));
}

INSTANTIATE_TEST_SUITE_P(Table, FieldStore, ::testing::ValuesIn(store_cases()),
                         [](const auto &info) { return info.param.name; });

TEST(FieldOperations, WorkOnASingleChannelRecord)
{
    // The first store fills bytes 52 and 53, the last two of the record. The second would need
    // bytes 51 to 54, so it is dropped entirely; a partial store would have put 7 into byte 51 and
    // cleared the two behind it.
    std::array<std::uint8_t, channel_record_size> record{};
    put_int16(record, 52, -1);
    put_int32(record, 51, 7);
    EXPECT_EQ(record[52], 0xFF);
    EXPECT_EQ(record[53], 0xFF);
    EXPECT_EQ(record[51], 0);
}

} // namespace
} // namespace lemi

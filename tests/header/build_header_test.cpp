#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "header/expected_block.h"
#include "header/header_block.h"

namespace lemi {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largest_float = std::numeric_limits<float>::max();

struct BUILD_CASE {
    std::string name;
    std::int32_t file_kind;
    std::array<std::uint8_t, 4> e_factors;
    Seconds start_seconds;
    std::string_view station; // 8 characters
    double latitude;
    double longitude;
    double elevation;
    // Expected:
    std::int16_t format_code;
    std::uint32_t start_word;
    std::array<float, 4> electric_factors;
    float elevation32;
};

RECORDING_START recording_start(const BUILD_CASE &c)
{
    RECORDING_START start;
    start.file_kind = c.file_kind;
    std::copy(c.e_factors.begin(), c.e_factors.end(), start.record_head.bytes.begin() + 28);
    start.start_seconds = c.start_seconds;
    std::copy(c.station.begin(), c.station.end(), start.station.begin());
    start.latitude = c.latitude;
    start.longitude = c.longitude;
    start.elevation = c.elevation;
    return start;
}

test::BlockBytes expected_block(const BUILD_CASE &c)
{
    const std::string station16 = std::string(c.station) + "        ";
    return test::expected_built({c.format_code, c.start_word, station16, c.electric_factors, c.latitude, c.longitude,
                                 c.elevation32});
}

const std::array<BUILD_CASE, 7> build_cases{{
    {"binary_factors_00_64_C8_FF", 1, {0x00, 0x64, 0xC8, 0xFF}, 1601510400, "12      ", 5030.2512, -3012.5, 123.4,
     2, 1601510400u, {1.0f, 100.0f, 200.0f, 255.0f}, 123.4f},
    {"text_recording_without_position", 2, {1, 1, 1, 1}, 0, std::string_view("\0       ", 8), 0.0, 0.0, 0.0,
     1, 0u, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {"kind_0_negative_start", 0, {1, 2, 3, 4}, -5, "ABCDEFGH", -0.0015, 17959.99, -30.0,
     2, 0u, {1.0f, 2.0f, 3.0f, 4.0f}, -30.0f},
    // 2040-01-01 00:00:00: beyond int32, carried as its low 32 bits.
    {"kind_5_after_2038", 5, {10, 10, 10, 10}, 2208988800, "00000001", 1.0, 2.0, 3.0,
     2, 2208988800u, {10.0f, 10.0f, 10.0f, 10.0f}, 3.0f},
    {"past_2106_wraps", 1, {1, 1, 1, 1}, 4294967306, "99      ", 0.0, 0.0, 0.0,
     2, 10u, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {"elevation_beyond_float_becomes_infinite", 1, {1, 1, 1, 1}, 1, "1       ", 0.0, 0.0, -1e300,
     2, 1u, {1.0f, 1.0f, 1.0f, 1.0f}, -infinity},
    {"elevation_just_past_largest_float_rounds_down", 1, {1, 1, 1, 1}, 1, "1       ", 0.0, 0.0, 3.4028235e38,
     2, 1u, {1.0f, 1.0f, 1.0f, 1.0f}, largest_float},
}};

class BuildHeader : public ::testing::TestWithParam<BUILD_CASE> {};

TEST_P(BuildHeader, MatchesTheLayoutByteForByte)
{
    HEADER_BLOCK block;
    block.bytes.fill(0xA5);
    build_header(block, recording_start(GetParam()));
    EXPECT_TRUE(test::same_bytes(block.bytes, expected_block(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Table, BuildHeader, ::testing::ValuesIn(build_cases),
                         [](const auto &info) { return info.param.name; });

std::string text_at(const HEADER_BLOCK &block, int offset, int width)
{
    return {reinterpret_cast<const char *>(block.bytes.data()) + offset, static_cast<std::size_t>(width)};
}

std::array<std::uint8_t, 4> bytes_at(const HEADER_BLOCK &block, int offset)
{
    return {block.bytes[offset], block.bytes[offset + 1], block.bytes[offset + 2], block.bytes[offset + 3]};
}

// Anchors of the wire format, spelled out independently of the expected-block assembly.
TEST(BuildHeader, HasTheFixedAnchorsOfTheWireFormat)
{
    HEADER_BLOCK block;
    build_header(block, recording_start(build_cases[0]));
    EXPECT_EQ(text_at(block, 0, 8), "<ATEXHG>");
    EXPECT_EQ(text_at(block, 2046, 2), "$$");
    EXPECT_EQ(text_at(block, 62, 16), "12              ");
    EXPECT_EQ(bytes_at(block, 118), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x5A, 0x80}));
    EXPECT_EQ(bytes_at(block, 226), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x5A, 0x80}));
    EXPECT_EQ(bytes_at(block, 280), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x01, 0x80}));
    EXPECT_EQ(text_at(block, 908, 4), "16  ");
    EXPECT_EQ(text_at(block, 912, 16), "UNKNOWN         ");
    EXPECT_EQ(get_int32(block.bytes, 952), 0);
    EXPECT_EQ(get_int32(block.bytes, 976), 1);
}

TEST(BuildHeader, LeavesNoTraceOfAnEarlierRecording)
{
    // The later recording is all zeros and blanks where the earlier one is not.
    const RECORDING_START earlier = recording_start(build_cases[0]);
    const RECORDING_START later = recording_start(build_cases[1]);

    HEADER_BLOCK fresh;
    build_header(fresh, later);
    HEADER_BLOCK reused;
    build_header(reused, earlier);
    build_header(reused, later);
    EXPECT_TRUE(test::same_bytes(reused.bytes, fresh.bytes));

    build_header(reused, later);
    EXPECT_TRUE(test::same_bytes(reused.bytes, fresh.bytes));
}

} // namespace
} // namespace lemi

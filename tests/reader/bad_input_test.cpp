#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "lemi417/record.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

// Deterministic noise: every byte value, NUL bytes and line feeds among them.
std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t &b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

TEST(BadInput, AnyBytesAreReadToTheirEnd)
{
    for (const std::size_t size : {std::size_t{1}, std::size_t{511}, std::size_t{100000}, std::size_t{600000}}) {
        SCOPED_TRACE(size);
        // Noise heads hold no calendar time: alone they are no recording; after a good first
        // record they are skipped, each record whose head does hold one read, to the end.
        const std::vector<std::uint8_t> garbage = noise(size, static_cast<std::uint32_t>(size));
        ReaderSession binary;
        binary.read(garbage, FileKind::lemi417);
        EXPECT_TRUE(binary.sink.calls.empty());
        std::vector<std::uint8_t> after_good = lemi417_file({}, 1);
        after_good.insert(after_good.end(), garbage.begin(), garbage.end());
        std::size_t calendar_heads = 1;
        for (std::size_t at = 512; at + 512 <= after_good.size(); at += 512) {
            lemi::Lemi417Head head;
            std::copy_n(after_good.begin() + static_cast<std::ptrdiff_t>(at), head.bytes.size(), head.bytes.begin());
            calendar_heads += holds_calendar_time(head) ? 1 : 0;
        }
        ReaderSession good_first;
        good_first.read(after_good, FileKind::lemi417);
        EXPECT_EQ(good_first.sink.all_rows().size(), calendar_heads * 16 * sample_channels);

        ReaderSession text;
        text.read(noise(size, static_cast<std::uint32_t>(size) + 1), FileKind::lemi424);
        // Noise that begins like a line of numbers would still be read; this noise does not.
        EXPECT_TRUE(text.sink.calls.empty());
    }
}

} // namespace
} // namespace lemi::reader_test

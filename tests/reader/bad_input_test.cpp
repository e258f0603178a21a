#include <gtest/gtest.h>

#include <cstdint>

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
        ReaderSession binary;
        binary.read(noise(size, static_cast<std::uint32_t>(size)), FileKind::lemi417);
        const std::size_t records = size / 512;
        EXPECT_EQ(binary.sink.all_rows().size(), records * 16 * sample_channels);

        ReaderSession text;
        text.read(noise(size, static_cast<std::uint32_t>(size) + 1), FileKind::lemi424);
        // Noise that begins like a line of numbers would still be read; this noise does not.
        EXPECT_TRUE(text.sink.calls.empty());
    }
}

} // namespace
} // namespace lemi::reader_test

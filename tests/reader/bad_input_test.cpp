#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "reader/lemi417_writer.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

// A file that cannot be opened leaves everything as it was.
TEST(BadInput, WhatIsNoRegularFileIsNotRead)
{
    ReaderSession session;
    const std::filesystem::path folder = session.dir.path() / "folder.b01";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(session.dir.path() / "folder.txt");
    const std::string fifo = (session.dir.path() / "pipe.b01").string();
    const std::string fifo_txt = (session.dir.path() / "pipe.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(fifo_txt.c_str(), 0600), 0);

    const StationText station = station_of("12");
    session.state->continuity.last_record_time = 4711.0;
    session.state->continuity.last_station = station;
    const std::string paths[] = {folder.string(), (session.dir.path() / "folder.txt").string(), fifo, fifo_txt,
                                 (session.dir.path() / "missing.b01").string(),
                                 (session.dir.path() / "missing.txt").string(), ""};
    for (const std::string &path : paths)
        for (const std::int32_t kind : {lemi417_kind, lemi424_kind}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(session.read(path, kind), status_of(""));
        }
    EXPECT_TRUE(session.host.calls.empty());
    EXPECT_EQ(session.state->continuity.last_record_time, 4711.0);
    EXPECT_EQ(session.state->continuity.last_station, station);
    EXPECT_FALSE(session.state->import_aborted);
}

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
        binary.read_file("L1_1.b01", noise(size, static_cast<std::uint32_t>(size)));
        const std::size_t records = size / 512;
        EXPECT_EQ(binary.host.all_rows().size(), records * 16 * sample_channels);

        ReaderSession text;
        std::vector<std::uint8_t> bytes = noise(size, static_cast<std::uint32_t>(size) + 1);
        text.read_file("2.txt", bytes);
        // Noise that begins like a line of numbers would still be read; this noise does not.
        EXPECT_TRUE(text.host.calls.empty());
    }
}

} // namespace
} // namespace lemi::reader_test

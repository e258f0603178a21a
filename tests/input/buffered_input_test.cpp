/*
 * Reads known bytes through BufferedInput and compares what comes out: lines from `next_line`,
 * records from `take`, and the same bytes again after `rewind`. The bytes come from memory, from a
 * real file or from a source that counts what is asked of it. The caller supplies the buffer,
 * whose size must not change what is read. `take` gives null when fewer bytes remain than asked
 * for. The last test opens files by paths up to and just beyond the length limit.
 */
#include "input/buffered_input.h"
#include "input/file_source.h"
#include "input/memory_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/whole_path.h"

namespace lemi {
namespace {

std::vector<std::string> all_lines(ByteSource &source, std::size_t buffer_size)
{
    std::vector<std::uint8_t> buffer(buffer_size);
    BufferedInput input(source, buffer);
    std::vector<std::string> lines;
    std::string_view line;
    // Each view is copied before the next call, so the collected lines do not depend on the
    // buffer, which later refills may overwrite.
    while (input.next_line(line))
        lines.emplace_back(line);
    return lines;
}

struct LineCase {
    const char *name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(BufferedInputTest, SplitsLinesWhateverTheBufferSize)
{
    const std::string long_head(512, 'x');
    // An LF ends a line and a CR just before it goes too, while any other CR stays. Past 512
    // characters the rest of the line is skipped, not given as a line of its own: 512 x's and
    // "tail tail" give the x's, then "next".
    const std::vector<LineCase> cases = {
        {"lf", "a b\nc d\n", {"a b", "c d"}},
        {"crlf", "a b\r\nc d\r\n", {"a b", "c d"}},
        {"last line without end", "a\nb", {"a", "b"}},
        {"empty lines stay", "\n\r\nz\n", {"", "", "z"}},
        {"lone cr inside stays", "a\rb\n", {"a\rb"}},
        {"nul bytes are characters", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"long line cut at 512", long_head + "tail tail\nnext\n", {long_head, "next"}},
        {"very long line", long_head + std::string(100000, 'y') + "\r\nnext", {long_head, "next"}},
        {"513 characters with cr", long_head + "\r\nnext", {long_head, "next"}},
        {"empty file", "", {}},
    };
    for (const auto &c : cases) {
        // The longest text is 100518 bytes: far over the 4096-byte buffer, which must therefore be
        // refilled in the middle of a line, yet under the largest size of 262144.
        for (std::size_t size : {BufferedInput::minimum_buffer, std::size_t{4096}, std::size_t{1} << 18}) {
            MemorySource source({reinterpret_cast<const std::uint8_t *>(c.text.data()), c.text.size()});
            EXPECT_EQ(all_lines(source, size), c.lines) << c.name << ", buffer " << size;
        }
    }
}

TEST(BufferedInputTest, TakesRecordsAcrossRefillsAndRewinds)
{
    // Seven whole records of 32 + 480 bytes, then 100 bytes of an eighth.
    std::vector<std::uint8_t> bytes(512 * 7 + 100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    // From a file: the reads and the rewind are the system's.
    test::TempDir dir;
    FileSource file;
    ASSERT_TRUE(open_whole_path(file, dir.write("records.b01", bytes)));
    std::vector<std::uint8_t> buffer(BufferedInput::minimum_buffer + 300);
    BufferedInput input(file, buffer);
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t offset = 0;
        for (int record = 0; record < 7; ++record) {
            for (std::size_t part : {std::size_t{32}, std::size_t{480}}) {
                const std::uint8_t *got = input.take(part);
                ASSERT_NE(got, nullptr);
                EXPECT_TRUE(std::equal(got, got + part, bytes.begin() + static_cast<long>(offset)));
                offset += part;
            }
        }
        // Of the 100 bytes left, 32 can be taken; the 68 after them are too few for 480, and the
        // rewind must still work after that refusal.
        EXPECT_NE(input.take(32), nullptr);
        EXPECT_EQ(input.take(480), nullptr) << "a cut record is not handed out";
        ASSERT_TRUE(input.rewind());
    }
}

// Counts what the input asks of its source.
class CountingSource final : public ByteSource {
  public:
    explicit CountingSource(std::span<const std::uint8_t> bytes) : memory_(bytes) {}
    std::size_t read(std::uint8_t *destination, std::size_t count) override
    {
        const std::size_t got = memory_.read(destination, count);
        // Counts the bytes delivered, not those asked for, which can be more near the end.
        bytes_read += got;
        return got;
    }
    bool rewind() override
    {
        ++rewinds;
        return memory_.rewind();
    }
    std::size_t bytes_read = 0;
    int rewinds = 0;

  private:
    MemorySource memory_;
};

// A rewind after reading only what the buffer still holds from the start asks the source for
// nothing; one after the buffer has moved on goes back to the source. Either way the bytes
// come again from the first.
TEST(BufferedInputTest, RewindsWithinTheBufferWhileItHoldsTheStart)
{
    struct Case {
        const char *name;
        std::size_t file_size;
        std::size_t taken_before_rewind;
        int source_rewinds;
    };
    constexpr std::size_t buffer_size = 4096;
    constexpr std::size_t held = buffer_size - BufferedInput::line_window; // the rest is never filled
    const Case cases[] = {{"file within the buffer, all taken", 3000, 3000, 0},
                          {"one record of a longer file", 20000, 512, 0},
                          {"the buffer full, not yet refilled", 20000, held, 0},
                          {"past the first refill", 20000, buffer_size + 512, 1}};
    for (const Case &c : cases) {
        std::vector<std::uint8_t> bytes(c.file_size);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
        CountingSource source(bytes);
        std::vector<std::uint8_t> buffer(buffer_size);
        BufferedInput input(source, buffer);
        // Steps of 512 with a shorter last one where needed: 3000 bytes are five takes of 512 and
        // one of 440.
        for (std::size_t taken = 0; taken < c.taken_before_rewind; taken += 512)
            ASSERT_NE(input.take(std::min<std::size_t>(512, c.taken_before_rewind - taken)), nullptr) << c.name;
        // Noted before the rewind, so that the check below covers both the rewind and the take
        // after it.
        const std::size_t read_before = source.bytes_read;
        ASSERT_TRUE(input.rewind()) << c.name;
        EXPECT_EQ(source.rewinds, c.source_rewinds) << c.name;
        const std::uint8_t *again = input.take(512);
        ASSERT_NE(again, nullptr) << c.name;
        EXPECT_TRUE(std::equal(again, again + 512, bytes.begin())) << c.name;
        if (c.source_rewinds == 0) {
            EXPECT_EQ(source.bytes_read, read_before) << c.name << ": nothing read again";
        }
    }
}

TEST(FileSourceTest, OpensPathsUpToTheSystemsLimitAndNoLonger)
{
    test::TempDir dir;
    const std::string file_path = dir.write("L12.b01", "x");
    const std::string folder = dir.path().string();
    // "/." steps lengthen the path and still name the same file, on Windows too.
    auto path_of_length = [&](std::size_t length) {
        std::string path = folder;
        // Each step adds two characters while the 8 of "/L12.b01" still fit; a slash fills an odd
        // remainder. A folder of 20 characters and a length of 259 give 115 steps (250), one slash
        // (251) and the name (259).
        while (path.size() + 2 + 8 <= length)
            path += "/.";
        path += std::string(length - path.size() - 8, '/') + "/L12.b01";
        return path;
    };
    FileSource file;
    // 259 and 260 are the two sides of Windows' MAX_PATH, past which a path is resolved here
    // before it is opened.
    for (std::size_t length : {std::size_t{259}, std::size_t{260}, std::size_t{1025}, path_capacity}) {
        ASSERT_EQ(path_of_length(length).size(), length);
        EXPECT_TRUE(open_whole_path(file, path_of_length(length))) << length;
    }
    EXPECT_FALSE(open_whole_path(file, path_of_length(path_capacity + 1))) << "a longer path is never cut to another";
    // The same object opens a file again after a refused path, so a refusal must leave it usable.
    EXPECT_TRUE(open_whole_path(file, file_path));
}

} // namespace
} // namespace lemi

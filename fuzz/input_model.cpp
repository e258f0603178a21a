/*
 * Works out from a file's bytes which lines a reader must deliver, and drives BufferedInput over
 * the same bytes in memory to compare. Lines are checked against that model, pieces against the
 * bytes themselves. Both checks use a buffer of at least the reader's minimum and make one pass, a
 * rewind and the same pass again, so that state left over from the first pass shows in the second.
 */
#include "input_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "input/buffered_input.h"
#include "input/memory_source.h"

namespace lemi::fuzz {

namespace {

std::string_view as_text(Bytes bytes) { return {reinterpret_cast<const char *>(bytes.data()), bytes.size()}; }

std::string_view finished_line(std::string_view line)
{
    // One carriage return goes, and before the cut: a line ending in two keeps the first, and 512
    // characters with a return after them stay whole.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line.substr(0, BufferedInput::line_capacity);
}

void read_lines(BufferedInput &input, const std::vector<std::string_view> &expected)
{
    std::string_view line;
    for (const std::string_view want : expected) {
        require(input.next_line(line), "every line of the file is read");
        require(line == want, "a line reads as its bytes, without line end, cut at 512");
    }
    require(!input.next_line(line), "nothing follows the last line");
}

void read_pieces(BufferedInput &input, Bytes bytes)
{
    std::size_t at = 0;
    for (std::size_t piece = 0;; ++piece) {
        // A file of 600 bytes gives 32, 480 and 32 bytes; the next 480 must be refused, as only 56
        // are left.
        const std::size_t count = piece % 2 == 0 ? 32 : 480;
        const std::uint8_t *got = input.take(count);
        if (got == nullptr) {
            require(bytes.size() - at < count, "a piece is refused only when the file ends first");
            return;
        }
        require(bytes.size() - at >= count, "no piece runs past the end of the file");
        require(std::memcmp(got, bytes.data() + at, count) == 0, "a piece holds the file's bytes");
        at += count;
    }
}

} // namespace

std::vector<std::string_view> model_lines(Bytes bytes)
{
    std::vector<std::string_view> lines;
    std::string_view rest = as_text(bytes);
    while (!rest.empty()) {
        const std::size_t feed = rest.find('\n');
        lines.push_back(finished_line(rest.substr(0, feed)));
        // Without a line feed the rest was the last line; with one at the very end nothing
        // remains, so no empty line is added.
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    }
    return lines;
}

void check_buffered_lines(Bytes bytes, std::size_t buffer_size)
{
    MemorySource source(bytes);
    std::vector<std::uint8_t> buffer(std::max(buffer_size, BufferedInput::minimum_buffer));
    BufferedInput input(source, buffer);
    const std::vector<std::string_view> expected = model_lines(bytes);
    read_lines(input, expected);
    require(input.rewind(), "the bytes rewind");
    read_lines(input, expected);
}

void check_buffered_records(Bytes bytes, std::size_t buffer_size)
{
    MemorySource source(bytes);
    std::vector<std::uint8_t> buffer(std::max(buffer_size, BufferedInput::minimum_buffer));
    BufferedInput input(source, buffer);
    read_pieces(input, bytes);
    require(input.rewind(), "the bytes rewind");
    read_pieces(input, bytes);
}

} // namespace lemi::fuzz

// Sequential reads of a byte source through one caller-owned buffer: byte runs for binary
// records, lines for text. Nothing is allocated; a line is never longer than line_capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/byte_source.h"
#include "input/line_feeds.h"

namespace lemi {

class BufferedInput {
  public:
    static constexpr std::size_t line_capacity = 512;
    // A line may be read up to this many bytes from its start, past its end, so that vector
    // code loads a line's head whole: the buffer's last line_window bytes are never filled.
    static constexpr std::size_t line_window = 144;
    static_assert(line_window >= line_feed_overread);
    static constexpr std::size_t minimum_buffer = 2 * line_capacity + 2 + line_window;

    // buffer: at least minimum_buffer bytes, used for as long as this object lives.
    BufferedInput(ByteSource &source, std::span<std::uint8_t> buffer);

    // Points to the next count bytes (at most the buffer's size less line_window) and moves
    // past them; null when the source ends first.
    const std::uint8_t *take(std::size_t count);

    // The next line without its line end (LF, or CR LF), cut to its first line_capacity
    // characters; false when the source holds no further character. A line the buffer holds
    // whole, as nearly every one is, costs one search.
    bool next_line(std::string_view &line)
    {
        const std::uint8_t *start = buffer_.data() + begin_;
        const std::uint8_t *feed = find_line_feed_(start, buffer_.data() + end_);
        if (feed == nullptr)
            return next_line_past_buffer(line);
        const auto length = static_cast<std::size_t>(feed - start);
        line = finish_line(start, length);
        begin_ += length + 1;
        return true;
    }

    // Back to the first byte. While the buffer still holds it (the reader reads a file's start,
    // then the file again from there), the source is neither moved nor read again.
    bool rewind();

  private:
    bool refill();
    std::size_t fillable() const { return buffer_.size() - line_window; }
    bool next_line_past_buffer(std::string_view &line);
    static std::string_view finish_line(const std::uint8_t *begin, std::size_t length)
    {
        if (length > 0 && begin[length - 1] == '\r')
            --length;
        return {reinterpret_cast<const char *>(begin), length < line_capacity ? length : line_capacity};
    }
    void skip_rest_of_line();

    ByteSource &source_;
    std::span<std::uint8_t> buffer_;
    LineFeedSearch find_line_feed_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    bool holds_start_ = true; // the buffer's first byte is the source's
    char long_line_[line_capacity];
};

} // namespace lemi

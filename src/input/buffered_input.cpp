#include "input/buffered_input.h"

#include <cstring>

namespace lemi {


BufferedInput::BufferedInput(ByteSource &source, std::span<std::uint8_t> buffer)
    : source_(source), buffer_(buffer), find_line_feed_(line_feed_search(simd_level()))
{
}

// Moves the unread bytes to the front, so that reads land on the buffer's aligned start,
// and fills the rest. A short read means the source has ended.
bool BufferedInput::refill()
{
    if (at_end_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        holds_start_ = false;
    }
    const std::size_t wanted = fillable() - end_;
    if (wanted == 0)
        return false;
    const std::size_t got = source_.read(buffer_.data() + end_, wanted);
    end_ += got;
    at_end_ = got < wanted;
    return got > 0;
}

const std::uint8_t *BufferedInput::take(std::size_t count)
{
    if (count > fillable())
        return nullptr;
    while (end_ - begin_ < count)
        if (!refill())
            return nullptr;
    const std::uint8_t *bytes = buffer_.data() + begin_;
    begin_ += count;
    return bytes;
}

// The line's end lies past the bytes the buffer holds, or the source ends without one.
bool BufferedInput::next_line_past_buffer(std::string_view &line)
{
    std::size_t scanned = 0; // bytes after begin_ known to hold no line feed
    for (;;) {
        const std::uint8_t *start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const std::uint8_t *feed = find_line_feed_(start + scanned, start + available);
        if (feed != nullptr) {
            const std::size_t length = static_cast<std::size_t>(feed - start);
            line = finish_line(start, length);
            begin_ += length + 1;
            return true;
        }
        scanned = available;
        if (available > line_capacity + 1) {
            // Longer than any line is kept: hold on to its head and skip the rest.
            std::memcpy(long_line_, start, line_capacity);
            begin_ = end_;
            skip_rest_of_line();
            line = {long_line_, line_capacity};
            return true;
        }
        if (!refill()) {
            if (available == 0)
                return false;
            line = finish_line(buffer_.data() + begin_, available);
            begin_ = end_;
            return true;
        }
    }
}

void BufferedInput::skip_rest_of_line()
{
    while (refill()) {
        const std::uint8_t *start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const std::uint8_t *feed = find_line_feed_(start, start + available);
        if (feed != nullptr) {
            const std::size_t length = static_cast<std::size_t>(feed - start) + 1;
            begin_ += length;
            return;
        }
        begin_ = end_;
    }
}

bool BufferedInput::rewind()
{
    begin_ = 0;
    if (holds_start_)
        return true;
    end_ = 0;
    at_end_ = false;
    holds_start_ = true;
    return source_.rewind();
}

} // namespace lemi

#include "lemi424/recognition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lemi424/fields.h"
#include "lemi424/numbers.h"

namespace lemi {

namespace {

// No number of the integer kinds is longer; a longer field does not convert.
constexpr std::size_t field_capacity = 512;

// The source's bytes as fields, a byte at a time through a small buffer: identification reads
// only the first few fields of a file.
class FreeFormFields {
  public:
    explicit FreeFormFields(ByteSource &source) : source_(source) {}

    // The next field; false at the end of the source or when the field is longer than any
    // number.
    bool next(std::string_view &field)
    {
        int c = get();
        while (c >= 0 && is_separator(c))
            c = get();
        std::size_t length = 0;
        for (; c >= 0 && !is_separator(c); c = get()) {
            if (length == field_.size())
                return false;
            field_[length++] = static_cast<char>(c);
        }
        field = {field_.data(), length};
        return length > 0;
    }

  private:
    // A carriage return ends a line when a line feed or the end follows it, as lines are read;
    // anywhere else it is part of a field.
    bool is_separator(int c)
    {
        if (c == '\n' || is_field_separator(static_cast<char>(c)))
            return true;
        if (c != '\r')
            return false;
        const int following = peek();
        return following < 0 || following == '\n';
    }

    int peek()
    {
        if (at_ == end_ && !refill())
            return -1;
        return buffer_[at_];
    }

    int get()
    {
        const int c = peek();
        at_ += c >= 0 ? 1 : 0;
        return c;
    }

    bool refill()
    {
        at_ = 0;
        end_ = source_.read(buffer_.data(), buffer_.size());
        return end_ > 0;
    }

    ByteSource &source_;
    std::array<std::uint8_t, 512> buffer_{};
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    std::array<char, field_capacity> field_{};
};

} // namespace

RecordingIdentity identify_lemi424(ByteSource &source)
{
    FreeFormFields fields(source);
    std::array<std::int32_t, 6> when{}; // year, month, day, hour, minute, second
    for (std::int32_t &value : when) {
        std::string_view field;
        if (!fields.next(field) || !parse_number(field, value).ok())
            return {};
    }
    return {true, station_text(0), civil_to_seconds(when[0], when[1], when[2], when[3], when[4], when[5])};
}

} // namespace lemi

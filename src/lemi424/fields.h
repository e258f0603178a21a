// The fields of a LEMI-424 text line: runs of characters between blanks, tabs and commas. A run
// of several separators makes no empty field. Identification and the reader walk lines with
// this one scanner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lemi {

constexpr bool is_field_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

class FieldScanner {
  public:
    explicit FieldScanner(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

    // Moves to the start of the next field; false when only separators are left.
    bool reach_field()
    {
        while (at_ != end_ && is_field_separator(*at_))
            ++at_;
        return at_ != end_;
    }

    // The field that starts here, moving past it; called after reach_field found one.
    std::string_view take_field()
    {
        const char *begin = at_;
        while (at_ != end_ && !is_field_separator(*at_))
            ++at_;
        return {begin, static_cast<std::size_t>(at_ - begin)};
    }

    // The next field; empty when none is left, since a field never is.
    std::string_view next_field() { return reach_field() ? take_field() : std::string_view{}; }

    const char *here() const { return at_; }
    const char *line_end() const { return end_; }
    // For a caller that has read a field itself: continue after it.
    void move_to(const char *after_field) { at_ = after_field; }

  private:
    const char *at_;
    const char *end_;
};

inline std::int32_t count_fields(std::string_view line)
{
    FieldScanner scanner(line);
    std::int32_t count = 0;
    while (!scanner.next_field().empty())
        ++count;
    return count;
}

} // namespace lemi

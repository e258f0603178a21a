// The fields of a LEMI-424 text line: runs of characters between blanks, tabs and commas. A run
// of several separators makes no empty field. Identification and the reader walk lines with
// this one scanner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lemi {

// One look-up per character, as cheap for 32-bit code as for 64-bit.
constexpr std::array<bool, 256> field_separators = [] {
    std::array<bool, 256> table{};
    table[' '] = table['\t'] = table[','] = true;
    return table;
}();

constexpr bool is_field_separator(char c) { return field_separators[static_cast<unsigned char>(c)]; }

class FieldScanner {
  public:
    explicit FieldScanner(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

    // Moves to the start of the next field; false when only separators are left. The walks
    // run on a copy of the place: a character read could be one of the member's own bytes, so
    // a walk on the member would store it at every step.
    bool reach_field()
    {
        const char *p = at_;
        while (p != end_ && is_field_separator(*p))
            ++p;
        at_ = p;
        return p != end_;
    }

    // The field that starts here, moving past it; called after reach_field found one.
    std::string_view take_field()
    {
        const char *const begin = at_;
        const char *p = begin;
        while (p != end_ && !is_field_separator(*p))
            ++p;
        at_ = p;
        return {begin, static_cast<std::size_t>(p - begin)};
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

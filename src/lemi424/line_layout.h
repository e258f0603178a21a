// The LEMI-424 lines of a file read through the shapes of lines before: a line of one of the
// two shapes kept last is read from known places by the widest vector path the processor has,
// any other line by the exact scanner (read_lemi424_values), whose shape, when it has one, is
// then kept in place of the one used least lately. Every way gives the values the exact
// scanner gives; a build without vector paths reads every line exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/parse_result.h"
#include "base/simd_level.h"
#include "lemi424/line.h"
#include "lemi424/line_layout_paths.h"
#include "lemi424/line_shape.h"

namespace lemi {

class LineLayout {
  public:
    // level: one the build holds and the processor runs; scalar reads every line exactly.
    explicit LineLayout(SimdLevel level);

    // As read_lemi424_values. The line comes from BufferedInput: its window may be read. A line
    // of the shape the line before had, as nearly every one is, costs one call of the path.
    ParseResult read(std::string_view line, Lemi424Values &values, std::int32_t &fields_read)
    {
#if LEMI_SIMD_BUILT >= 1
        const bool latest_tried = path_ != nullptr && misses_in_a_row_ == 0;
        if (latest_tried) {
            KeptShape &kept = kept_[latest_];
            if (path_->read_kept(kept.shape, kept.tables, line.data(), line.size(), values))
                return read_through(kept, line, fields_read);
        }
        return read_otherwise(line, values, fields_read, latest_tried);
#else
        return read_lemi424_values(line, values, fields_read);
#endif
    }

#if LEMI_SIMD_BUILT >= 1
  private:
    struct KeptShape {
        LineShape shape;
        LayoutTables tables;
        std::uint32_t hits = 0; // lines read through it since it was learnt
    };

    ParseResult read_otherwise(std::string_view line, Lemi424Values &values, std::int32_t &fields_read,
                               bool latest_tried);
    // The place after the fields is the exact scanner's: the separator after the 16th field, or
    // the line's end.
    ParseResult read_through(KeptShape &kept, std::string_view line, std::int32_t &fields_read)
    {
        ++kept.hits;
        misses_in_a_row_ = 0;
        fields_read = kept.shape.fields;
        return {line.data() + (kept.shape.longer_lines_match ? kept.shape.compared - 1 : line.size()), std::errc{}};
    }
    bool compares_this_line() const;
    void learn(std::string_view line);

    const LayoutPath *path_;
    std::array<KeptShape, 2> kept_{};
    std::size_t latest_ = 0;
    // Learning a shape costs about what reading three lines through it saves. Where shapes
    // change from line to line and a shape learnt is dropped having read fewer than
    // paying_hits lines, or a line has no shape, the next is learnt only after twice as many
    // lines of neither shape as the last, up to max_learning_interval; one that paid brings it
    // back to every such line.
    static constexpr std::uint32_t paying_hits = 4;
    static constexpr std::uint32_t max_learning_interval = 64;
    std::uint32_t learning_interval_ = 1;
    std::uint32_t misses_ = 0; // lines of neither shape since the last shape learnt
    // Classifying a line that has neither shape costs a sixth of reading it exactly. After
    // sparse_after lines in a row of neither shape, a line is compared with the shapes only
    // every sparse_interval lines, until one has a shape again.
    static constexpr std::uint32_t sparse_after = 16;
    static constexpr std::uint32_t sparse_interval = 8;
    std::uint32_t misses_in_a_row_ = 0;
#endif
};

} // namespace lemi

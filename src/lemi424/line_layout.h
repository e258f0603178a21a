// The LEMI-424 lines of a file read through the shape of a line before: a line of that shape is
// read from known places by the widest vector path the processor has, any other line by the
// exact scanner (read_lemi424_values), whose shape, when it has one, is then kept for the
// lines after it. Every way gives the values the exact scanner gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/parse_result.h"
#include "base/simd_level.h"
#include "lemi424/line.h"
#include "lemi424/line_shape.h"
#include "lemi424/line_layout_paths.h"

namespace lemi {

class LineLayout {
  public:
    // level: one the build holds and the processor runs; scalar reads every line exactly.
    explicit LineLayout(SimdLevel level);

    // As read_lemi424_values. The line comes from BufferedInput: its window may be read.
    ParseResult read(std::string_view line, Lemi424Values &values, std::int32_t &fields_read);

  private:
    const LayoutPath *path_;
    LineShape shape_;
    LayoutTables tables_;
};

} // namespace lemi

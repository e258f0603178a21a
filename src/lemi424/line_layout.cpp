#include "lemi424/line_layout.h"

namespace lemi {

namespace {

constexpr double powers_of_ten[shaped_digit_limit + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Fields past the shape's last divide by 1; their values are never stored.
void prepare_divisors(const LineShape &shape, LayoutTables &tables)
{
    tables.divisors.fill(1.0);
    for (std::int32_t k = 0; k < shape.fields; ++k)
        tables.divisors[static_cast<std::size_t>(k)] = powers_of_ten[shape.field[static_cast<std::size_t>(k)].decimals];
}

} // namespace

const LayoutPath *layout_path(SimdLevel level)
{
#if LEMI_SIMD_BUILT >= 3
    if (level >= SimdLevel::avx512)
        return &avx512_layout_path;
#endif
#if LEMI_SIMD_BUILT >= 2
    if (level >= SimdLevel::avx2)
        return &avx2_layout_path;
#endif
#if LEMI_SIMD_BUILT >= 1
    if (level >= SimdLevel::sse2)
        return &sse2_layout_path;
#endif
    return nullptr;
}

LineLayout::LineLayout(SimdLevel level) : path_(layout_path(level)) {}

// The place after the fields is the exact scanner's: the separator after the 16th field, or
// the line's end.
ParseResult LineLayout::read(std::string_view line, Lemi424Values &values, std::int32_t &fields_read)
{
    if (path_ == nullptr)
        return read_lemi424_values(line, values, fields_read);
    ShapedValues read;
    if (shape_.compared != 0 && path_->read(shape_, tables_, line.data(), line.size(), read) &&
        store_shaped_values(read, shape_.fields, values)) {
        fields_read = shape_.fields;
        const std::size_t end = shape_.longer_lines_match ? shape_.compared - 1 : line.size();
        return {line.data() + end, std::errc{}};
    }
    const ParseResult result = read_lemi424_values(line, values, fields_read);
    if (result.ok() && learn_line_shape(line, shape_)) {
        prepare_divisors(shape_, tables_);
        path_->prepare(shape_, tables_);
    }
    return result;
}

} // namespace lemi

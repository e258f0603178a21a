/*
 * Reads lines through two kept shapes and falls back on the exact scanner. The inline read tries
 * the latest shape and hands a miss to read_otherwise, which tries what is left, scans exactly and
 * may call learn. Two counters limit the cost of irregular files: misses_ spaces out learning,
 * misses_in_a_row_ spaces out comparing.
 */
#include "lemi424/line_layout.h"

#include <algorithm>

namespace lemi {

#if LEMI_SIMD_BUILT >= 1

namespace {

// Indexed by decimals: 3 gives 1000, which turns the digits 12345 into 12.345.
constexpr double powers_of_ten[shaped_digit_limit + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

} // namespace

const LayoutPath *layout_path(SimdLevel level)
{
    return widest_path<const LayoutPath *>(level, {nullptr, &sse2_layout_path, LEMI_IF_AVX2_BUILT(&avx2_layout_path),
                                                   LEMI_IF_AVX512_BUILT(&avx512_layout_path)});
}

// Fields past the shape's last divide by 1; their values are never stored.
void prepare_layout_tables(const LayoutPath &path, const LineShape &shape, LayoutTables &tables)
{
    tables.divisors.fill(1.0);
    for (std::int32_t k = 0; k < shape.fields; ++k)
        tables.divisors[static_cast<std::size_t>(k)] = powers_of_ten[shape.field[static_cast<std::size_t>(k)].decimals];
    path.prepare(shape, tables);
}

LineLayout::LineLayout(SimdLevel level) : path_(layout_path(level)) {}

void LineLayout::learn(std::string_view line)
{
    ByteClasses classes;
    path_->classify(line.data(), classes);
    KeptShape &oldest = kept_[1 - latest_];
    // A slot with compared 0 held no shape, so replacing it does not lengthen the interval.
    const bool dropped_unpaid = oldest.shape.compared != 0 && oldest.hits < paying_hits;
    const std::uint32_t longer_interval = std::min(2 * learning_interval_, max_learning_interval);
    misses_ = 0;
    // A line of no shape backs off as a shape that did not pay, or every such line would pay
    // for the attempt.
    if (!learn_line_shape(classes, line.size(), oldest.shape)) {
        learning_interval_ = longer_interval;
        return;
    }
    learning_interval_ = dropped_unpaid ? longer_interval : 1;
    oldest.hits = 0;
    prepare_layout_tables(*path_, oldest.shape, oldest.tables);
    // The slot just filled becomes the latest, leaving the other to be replaced next unless a line
    // matches it first.
    latest_ = 1 - latest_;
}

bool LineLayout::compares_this_line() const
{
    // At 16 misses in a row the line is still compared, the next 7 go straight to the scanner, and
    // at 24 one is compared again. The null test also keeps learn from using a null path_.
    return path_ != nullptr && (misses_in_a_row_ < sparse_after || misses_in_a_row_ % sparse_interval == 0);
}

ParseResult LineLayout::read_otherwise(std::string_view line, Lemi424Values &values, std::int32_t &fields_read,
                                       bool latest_tried)
{
    if (!compares_this_line()) {
        ++misses_in_a_row_;
        return read_lemi424_values(line, values, fields_read);
    }
    for (const std::size_t k : {latest_, 1 - latest_}) {
        KeptShape &kept = kept_[k];
        if ((k != latest_ || !latest_tried) &&
            path_->read_kept(kept.shape, kept.tables, line.data(), line.size(), values)) {
            latest_ = k;
            return read_through(kept, line, fields_read);
        }
    }
    ++misses_in_a_row_;
    const ParseResult result = read_lemi424_values(line, values, fields_read);
    // A line that fails to convert is neither counted in misses_ nor learnt.
    if (result.ok() && ++misses_ >= learning_interval_)
        learn(line);
    return result;
}

#else

LineLayout::LineLayout(SimdLevel) {}

#endif

} // namespace lemi

// The vector paths of the record conversion, each compiled for its own instructions and called
// only where the processor has them.
#pragma once

#include <cstdint>

#include "lemi417/conversion.h"

namespace lemi {

void convert_record_sse2(const std::uint8_t *samples, const RecordScaling &scaling, float *rows);
void convert_record_avx2(const std::uint8_t *samples, const RecordScaling &scaling, float *rows);
void convert_record_avx512(const std::uint8_t *samples, const RecordScaling &scaling, float *rows);

} // namespace lemi

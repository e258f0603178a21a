// The vector path the plug-in takes, written where a benchmark host reads it
// (zel/vector_path.h).
#pragma once

namespace lemi {

void record_vector_path();

} // namespace lemi

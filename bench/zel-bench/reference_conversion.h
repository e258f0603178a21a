// The plain path: a straightforward conversion of the files, written from the formats alone
// (streams, strtol and strtof), that gives the checksum the plug-in's import must match.
#pragma once

#include <cstdint>

#include "zel-bench/input_set.h"
#include "zel-bench/sample_checksum.h"

namespace zel_bench {

SampleChecksum reference_checksum(const KindFiles &files);

} // namespace zel_bench

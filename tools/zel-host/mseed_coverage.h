// The times a miniSEED file already holds, as libmseed reads it record by record: what an
// archive's day file covers before samples are appended to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zel_host {

// The first and last sample of a record, in microseconds since 1970.
struct RecordSpan {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

struct MseedCoverage {
    std::vector<RecordSpan> records;
    std::int32_t last_sequence = 0; // of the file's last record; 0 for an empty file

    // The first record holding an instant from first to last (microseconds), or null.
    const RecordSpan *overlap(std::int64_t first, std::int64_t last) const;
};

// Throws HostError naming the file when libmseed cannot read it to its end.
MseedCoverage read_coverage(const std::filesystem::path &path);

} // namespace zel_host

/*
 * Reads a miniSEED file from start to end through libmseed and notes each record's time span and
 * the last sequence number. RecordReader holds libmseed's reading state for the loop in
 * read_coverage; the spans then answer overlap queries.
 */
#include "zel-host/mseed_coverage.h"

#include "zel-host/host_error.h"
#include "zel-host/libmseed_messages.h"

#include <libmseed.h>

namespace zel_host {
namespace {

constexpr int detect_record_length = -1;
constexpr flag skip_other_bytes = 0;
constexpr flag headers_only = 0;
constexpr flag quiet = 0;

// libmseed keeps the open file and the last record in its own state until asked to free them.
class RecordReader {
  public:
    explicit RecordReader(const std::filesystem::path &path) : path_(path.string()) {}
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;
    // A call without a file name makes libmseed close the file and free the record, also when
    // reading ended in an exception.
    ~RecordReader() { ms_readmsr_r(&file_, &record_, nullptr, 0, nullptr, nullptr, 0, 0, quiet); }

    int next()
    {
        return ms_readmsr_r(&file_, &record_, path_.c_str(), detect_record_length, nullptr, nullptr, skip_other_bytes,
                            headers_only, quiet);
    }
    // Owned by libmseed's state and replaced by the following next(), so values are copied out at
    // once.
    MSRecord *record() const { return record_; }

  private:
    std::string path_;
    MSFileParam *file_ = nullptr;
    MSRecord *record_ = nullptr;
};

} // namespace

const RecordSpan *MseedCoverage::overlap(std::int64_t first, std::int64_t last) const
{
    // Both ends count: a record from 0 to 9000000 overlaps a query starting at 9000000, but not
    // one starting at 10000000.
    for (const RecordSpan &record : records)
        if (first <= record.last && last >= record.first)
            return &record;
    return nullptr;
}

MseedCoverage read_coverage(const std::filesystem::path &path)
{
    keep_libmseed_messages();
    MseedCoverage coverage;
    RecordReader reader(path);
    int status = MS_NOERROR;
    while ((status = reader.next()) == MS_NOERROR) {
        MSRecord *record = reader.record();
        coverage.records.push_back({msr_starttime(record), msr_endtime(record)});
        coverage.last_sequence = record->sequence_number;
    }
    // The loop ends on any status but success; the end of the file is the one that is no failure.
    if (status != MS_ENDOFFILE)
        throw HostError(with_libmseed_message("cannot read " + path.string() + " as miniSEED: " + ms_errorstr(status)));
    return coverage;
}

} // namespace zel_host

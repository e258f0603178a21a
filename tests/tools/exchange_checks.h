// What the exchange-format tests check on every file zel-host writes: the miniSEED records as
// the suite's own reader sees them, and the samples as libmseed's reader decodes them, each the
// float32 of the physical rule applied to what the plug-in delivered (taken from zel-host's raw
// .bin output of the same import, which holds the delivered values bit for bit).
#pragma once

#include "tools/mseed_records.h"
#include "zel-host/header_view.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lemi::test {

// A recording as zel-host's raw output holds it.
struct Delivered {
    zel_host::HeaderView header;
    std::vector<float> rows; // seven values per second
    std::int64_t seconds() const { return static_cast<std::int64_t>(rows.size() / 7); }
};
Delivered delivered_from(const std::filesystem::path &bin);

// The float32 nearest to the physical value of each sample of a column (0 Bx ... 6 E4), from
// the first second `from` on, `count` seconds (all by default).
std::vector<float> physical_column(const Delivered &recording, std::size_t column, std::int64_t from = 0,
                                   std::int64_t count = -1);

// Bx, By, Bz and, with electric channels, E1 to E4.
std::vector<std::string> channel_codes(bool electric);

struct StreamCodes {
    std::string network = "XX";
    std::string station;
    std::string location = "00";
};

// The records of one channel in a file, with their place among the file's records.
struct ChannelRun {
    std::string channel;
    std::vector<RecordHead> records;
};
// The file's records grouped by channel in file order; a channel that comes back later after
// another one's records gets a second run.
std::vector<ChannelRun> channel_runs(const std::vector<RecordHead> &heads);

// One channel's records: numbered from first_sequence on, codes, 1 Hz, FLOAT32 big-endian
// 4096-byte records, each starting where the one before ended, from start for count samples.
void expect_records(const ChannelRun &run, const StreamCodes &codes, std::int64_t start, std::int64_t count,
                    int first_sequence = 1);

// Bit for bit.
void expect_same_samples(const std::vector<float> &written, const std::vector<float> &expected, const std::string &what);

// A whole NAME.mseed against the recording: its channels one after the other, each checked as above.
void expect_mseed_file(const std::filesystem::path &mseed, const Delivered &recording, const StreamCodes &codes,
                       bool electric = true);

// The names of every file under the folder whose name begins with a dot: temporaries left behind.
std::vector<std::string> hidden_files(const std::filesystem::path &folder);

} // namespace lemi::test

// A miniSEED reader of the suite's own, independent of libmseed: the fixed section of every
// record's header and its blockette 1000, read straight from the bytes as SEED 2.4 lays them
// out. It checks what libmseed's writer put there; libmseed's reader gives the samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lemi::test {

struct RecordHead {
    std::string sequence; // six digits
    char quality = 0;
    std::string network, station, location, channel; // trailing blanks removed
    std::int64_t start = 0;                           // seconds since 1970
    int start_fraction = 0;                           // ten-thousandths of a second
    int samples = 0;
    int rate_factor = 0;
    int rate_multiplier = 0;
    int blockettes = 0;
    int data_offset = 0;
    // Blockette 1000; 0 when the record has none.
    int encoding = 0;
    int word_order = 0;
    int length_exponent = 0;
};

// Every record of a file of 4096-byte records; a file whose size is no multiple of 4096 fails
// the test that reads it.
std::vector<RecordHead> record_heads(const std::filesystem::path &path);

// The samples of every record, as libmseed's reader decodes them, in the order of the file.
struct ChannelSamples {
    std::string channel;
    std::vector<float> values;
};
std::vector<ChannelSamples> samples_by_channel(const std::filesystem::path &path);

} // namespace lemi::test

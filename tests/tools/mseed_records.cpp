/*
 * Reads a miniSEED file in two separate ways, so that a mistake in one does not hide in the other.
 * record_heads takes the file apart byte by byte, with head_of for the fixed header and
 * read_blockette_1000 for the chain behind it, while samples_by_channel lets libmseed decode the
 * values. Both keep the order of the file and report trouble as gtest failures, still returning
 * what they could read.
 */
#include "tools/mseed_records.h"

#include <gtest/gtest.h>
#include <libmseed.h>

#include <ctime>
#include <fstream>
#include <iterator>

namespace lemi::test {
namespace {

constexpr std::size_t record_size = 4096;
constexpr int blockette_1000 = 1000;

unsigned big_endian(const unsigned char *p, int bytes)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | p[i];
    return value;
}

std::string code(const unsigned char *p, std::size_t width)
{
    std::string text(reinterpret_cast<const char *>(p), width);
    // In a field of blanks only, nothing is found and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The day of the year counted from the C library's own calendar.
std::int64_t seconds_of(int year, int day_of_year, int hour, int minute, int second)
{
    // The month stays 0, January, and timegm works in UTC whatever the local time zone. Day 32
    // adds 31 days and so means 1 February.
    std::tm january_first{};
    january_first.tm_year = year - 1900;
    january_first.tm_mday = 1;
    return static_cast<std::int64_t>(timegm(&january_first)) + (day_of_year - 1) * 86400LL + hour * 3600 +
           minute * 60 + second;
}

void read_blockette_1000(const unsigned char *record, RecordHead &head)
{
    // Bytes 46 and 47 hold the offset of the first blockette, and each blockette holds that of the
    // next after its type; 0 ends the chain. The bound on at keeps the reads within the record,
    // and the limit on n ends a chain that loops back on itself.
    for (unsigned at = big_endian(record + 46, 2), n = 0; at != 0 && at + 8 <= record_size && n < 64; ++n) {
        if (static_cast<int>(big_endian(record + at, 2)) == blockette_1000) {
            head.encoding = record[at + 4];
            head.word_order = record[at + 5];
            head.length_exponent = record[at + 6];
        }
        at = big_endian(record + at + 2, 2);
    }
}

RecordHead head_of(const unsigned char *record)
{
    RecordHead head;
    head.sequence.assign(reinterpret_cast<const char *>(record), 6);
    head.quality = static_cast<char>(record[6]);
    head.station = code(record + 8, 5);
    head.location = code(record + 13, 2);
    head.channel = code(record + 15, 3);
    head.network = code(record + 18, 2);
    head.start = seconds_of(static_cast<int>(big_endian(record + 20, 2)), static_cast<int>(big_endian(record + 22, 2)),
                            record[24], record[25], record[26]);
    head.start_fraction = static_cast<int>(big_endian(record + 28, 2));
    head.samples = static_cast<int>(big_endian(record + 30, 2));
    // Both rate fields are signed, so 0xffff has to become -1 instead of 65535.
    head.rate_factor = static_cast<std::int16_t>(big_endian(record + 32, 2));
    head.rate_multiplier = static_cast<std::int16_t>(big_endian(record + 34, 2));
    head.blockettes = record[39];
    head.data_offset = static_cast<int>(big_endian(record + 44, 2));
    read_blockette_1000(record, head);
    return head;
}

} // namespace

std::vector<RecordHead> record_heads(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Not fatal: whole records are still returned, and an incomplete one at the end is left out.
    EXPECT_EQ(bytes.size() % record_size, 0u) << path;
    std::vector<RecordHead> heads;
    for (std::size_t at = 0; at + record_size <= bytes.size(); at += record_size)
        heads.push_back(head_of(reinterpret_cast<const unsigned char *>(bytes.data() + at)));
    return heads;
}

std::vector<ChannelSamples> samples_by_channel(const std::filesystem::path &path)
{
    std::vector<ChannelSamples> channels;
    MSFileParam *file = nullptr;
    MSRecord *record = nullptr;
    int status = MS_NOERROR;
    // The -1 lets libmseed detect the record length, and the 1 before the last argument asks it to
    // unpack the samples, without which datasamples would hold nothing to copy.
    while ((status = ms_readmsr_r(&file, &record, path.c_str(), -1, nullptr, nullptr, 0, 1, 0)) == MS_NOERROR) {
        // Starts a new entry whenever the channel changes, the same grouping as channel_runs, so
        // the entries of both lists correspond by index.
        if (channels.empty() || channels.back().channel != record->channel)
            channels.push_back({record->channel, {}});
        EXPECT_EQ(record->sampletype, 'f') << path;
        const auto *values = static_cast<const float *>(record->datasamples);
        // The values are copied because the next call reuses the record.
        channels.back().values.insert(channels.back().values.end(), values, values + record->numsamples);
    }
    // The loop also ends on a read error, which only the final status tells from the end of the
    // file.
    EXPECT_EQ(status, MS_ENDOFFILE) << path << ": " << ms_errorstr(status);
    // A call without a path closes the file and frees the record that the reader kept between
    // calls.
    ms_readmsr_r(&file, &record, nullptr, 0, nullptr, nullptr, 0, 0, 0);
    return channels;
}

} // namespace lemi::test

/*
 * Compares a written miniSEED file with the values the plug-in delivered, which delivered_from
 * reads back from a raw .bin file. expect_mseed_file drives the whole check: it reads the miniSEED
 * file twice, through record_heads for the header fields and through samples_by_channel for the
 * decoded values. The index k then ties everything together, as it picks the channel code, the run
 * of records, the decoded samples and the column that physical_column converts. Differences are
 * reported as gtest failures in the calling test.
 */
#include "tools/exchange_checks.h"

#include "zel/little_endian.h"
#include "zel/plugin_api.h"
#include "zel-host/physical_units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace lemi::test {

namespace fs = std::filesystem;

namespace {

// Zero-padded to match the text in a record's sequence field: 42 becomes "000042".
std::string six_digits(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06d", number);
    return text;
}

} // namespace

Delivered delivered_from(const fs::path &bin)
{
    std::ifstream in(bin, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Delivered recording;
    // A file too short for its header fails the test but still returns a recording, with no rows,
    // so seconds() is 0 for the caller.
    if (bytes.size() < ZEL_HEADER_BLOCK_SIZE) {
        ADD_FAILURE() << bin << " holds no header block";
        return recording;
    }
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    recording.header = zel_host::decode_header(data);
    // One to three bytes left over at the end are not read, and seconds() rounds an incomplete
    // last row away.
    for (std::size_t at = ZEL_HEADER_BLOCK_SIZE; at + 4 <= bytes.size(); at += 4)
        recording.rows.push_back(zel::load_f32_le(data + at));
    return recording;
}

std::vector<float> physical_column(const Delivered &recording, std::size_t column, std::int64_t from,
                                   std::int64_t count)
{
    // A negative count reads up to the last whole second. Otherwise from + count must not exceed
    // seconds(), because the row index below is not checked.
    const std::int64_t end = count < 0 ? recording.seconds() : from + count;
    std::vector<float> values;
    for (std::int64_t second = from; second < end; ++second) {
        // Rows lie one after the other, seven values each: second 2 of column 3 is rows[17].
        const float delivered = recording.rows[static_cast<std::size_t>(second) * 7 + column];
        values.push_back(static_cast<float>(zel_host::physical_value(delivered, column, recording.header.channels[column])));
    }
    return values;
}

std::vector<std::string> channel_codes(bool electric)
{
    if (!electric)
        return {"LFN", "LFE", "LFZ"};
    // The order must follow the columns of a row, since expect_mseed_file uses a code's position
    // as its column number.
    return {"LFN", "LFE", "LFZ", "LQN", "LQE", "LQ1", "LQ2"};
}

std::vector<ChannelRun> channel_runs(const std::vector<RecordHead> &heads)
{
    std::vector<ChannelRun> runs;
    for (const RecordHead &head : heads) {
        // Only the latest run is compared, so heads LFN, LFN, LFE, LFN give three runs rather than
        // two.
        if (runs.empty() || runs.back().channel != head.channel)
            runs.push_back({head.channel, {}});
        runs.back().records.push_back(head);
    }
    return runs;
}

void expect_records(const ChannelRun &run, const StreamCodes &codes, std::int64_t start, std::int64_t count,
                    int first_sequence)
{
    std::int64_t next = start;
    int sequence = first_sequence;
    for (const RecordHead &r : run.records) {
        SCOPED_TRACE(run.channel + " record " + r.sequence);
        EXPECT_EQ(r.sequence, six_digits(sequence));
        EXPECT_EQ(r.quality, 'D');
        EXPECT_EQ(r.network, codes.network);
        EXPECT_EQ(r.station, codes.station);
        EXPECT_EQ(r.location, codes.location);
        EXPECT_EQ(r.start, next) << "records follow each other without gap or overlap";
        EXPECT_EQ(r.start_fraction, 0);
        EXPECT_GT(r.samples, 0);
        EXPECT_EQ(r.rate_factor * r.rate_multiplier, 1) << "one sample per second";
        EXPECT_GE(r.blockettes, 1);
        EXPECT_EQ(r.encoding, 4) << "FLOAT32";
        EXPECT_EQ(r.word_order, 1) << "big-endian";
        EXPECT_EQ(r.length_exponent, 12) << "4096 bytes";
        // The fixed header takes 48 bytes and blockette 1000 another 8, so data cannot begin
        // before byte 56.
        EXPECT_GE(r.data_offset, 56);
        next += r.samples;
        // After 999999 the sequence goes back to 1, not to 0.
        sequence = sequence % 999999 + 1;
    }
    EXPECT_EQ(next - start, count) << run.channel << ": samples in all records";
}

void expect_same_samples(const std::vector<float> &written, const std::vector<float> &expected, const std::string &what)
{
    ASSERT_EQ(written.size(), expected.size()) << what;
    // Comparing bit patterns tells 0.0 from -0.0 and lets a NaN match the same NaN, neither of
    // which == would do. The loop ends at the first difference so that shifted data does not
    // report every sample.
    for (std::size_t i = 0; i < written.size(); ++i)
        if (std::bit_cast<std::uint32_t>(written[i]) != std::bit_cast<std::uint32_t>(expected[i])) {
            ADD_FAILURE() << what << ": sample " << i << " is " << written[i] << ", expected " << expected[i];
            return;
        }
}

void expect_mseed_file(const fs::path &mseed, const Delivered &recording, const StreamCodes &codes, bool electric)
{
    SCOPED_TRACE(mseed.string());
    const std::vector<std::string> codes_expected = channel_codes(electric);
    const std::vector<ChannelRun> runs = channel_runs(record_heads(mseed));
    // Fatal, because the loop below indexes runs, samples and codes_expected with the same k.
    ASSERT_EQ(runs.size(), codes_expected.size()) << "each channel's records one after the other";
    const std::vector<ChannelSamples> samples = samples_by_channel(mseed);
    ASSERT_EQ(samples.size(), codes_expected.size());
    for (std::size_t k = 0; k < runs.size(); ++k) {
        EXPECT_EQ(runs[k].channel, codes_expected[k]);
        expect_records(runs[k], codes, recording.header.start_seconds, recording.seconds());
        expect_same_samples(samples[k].values, physical_column(recording, k), codes_expected[k]);
    }
}

std::vector<std::string> hidden_files(const fs::path &folder)
{
    std::vector<std::string> hidden;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            hidden.push_back(entry.path().string());
    return hidden;
}

} // namespace lemi::test

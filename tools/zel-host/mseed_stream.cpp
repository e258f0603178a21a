/*
 * Gathers one channel's samples in a buffer and has libmseed cut them into records, which
 * write_record passes to the sink. add packs full records once enough samples are held, flush
 * packs the remainder too. A buffer holds consecutive seconds without a gap, so its start second
 * and size give the time of each sample.
 */
#include "zel-host/mseed_stream.h"

#include "zel-host/host_error.h"
#include "zel-host/libmseed_messages.h"
#include "zel/plugin_api.h"

#include <libmseed.h>

#include <cstring>

namespace zel_host {
namespace {

constexpr int record_length = 4096;
constexpr flag big_endian = 1;
// Packing waits for sixteen records' worth of samples: libmseed takes a record buffer from the
// heap for each call, and moving the rest of a record to the front of the buffer is rare.
constexpr std::size_t pack_threshold = 16 * 1024;

void copy_code(char (&field)[11], const std::string &code)
{
    // string::copy writes no terminator; zeroing the field and copying at most 10 of its 11
    // characters leaves one.
    std::memset(field, 0, sizeof field);
    code.copy(field, sizeof field - 1);
}

extern "C" void write_record(char *record, int length, void *sink)
{
    std::fwrite(record, 1, static_cast<std::size_t>(length), static_cast<std::FILE *>(sink));
}

} // namespace

MiniSeedStream::MiniSeedStream(const StreamName &name, std::FILE *sink, std::int32_t first_sequence)
    : record_(msr_init(nullptr)), sink_(sink)
{
    keep_libmseed_messages();
    if (!record_)
        throw HostError("out of memory for a miniSEED record");
    copy_code(record_->network, name.network);
    copy_code(record_->station, name.station);
    copy_code(record_->location, name.location);
    copy_code(record_->channel, name.channel);
    record_->dataquality = 'D';
    record_->samprate = 1.0;
    record_->reclen = record_length;
    record_->encoding = DE_FLOAT32;
    record_->byteorder = big_endian;
    record_->sampletype = 'f';
    record_->sequence_number = first_sequence;
    // Fewer than pack_threshold samples remain after an add, so a block of up to
    // ZEL_MAX_BLOCK_SAMPLES fits without reallocation.
    held_.reserve(pack_threshold + ZEL_MAX_BLOCK_SAMPLES);
}

void MiniSeedStream::RecordFree::operator()(MSRecord *record) const
{
    // The samples belong to held_; msr_free would free them too if the pointer were still set.
    record->datasamples = nullptr;
    msr_free(&record);
}

void MiniSeedStream::add(std::int64_t first_second, const float *values, std::size_t count)
{
    // With 50 samples held from second 100, second 150 continues them; any other start flushes
    // first, so that no record spans the jump.
    if (first_second != held_start_ + static_cast<std::int64_t>(held_.size()))
        flush();
    if (held_.empty())
        held_start_ = first_second;
    held_.insert(held_.end(), values, values + count);
    if (held_.size() >= pack_threshold)
        pack(false);
}

void MiniSeedStream::flush()
{
    if (!held_.empty())
        pack(true);
}

void MiniSeedStream::restart(std::FILE *sink, std::int32_t first_sequence)
{
    held_.clear();
    sink_ = sink;
    record_->sequence_number = first_sequence;
}

void MiniSeedStream::pack(bool everything)
{
    record_->starttime = MS_EPOCH2HPTIME(held_start_);
    record_->datasamples = held_.data();
    record_->numsamples = static_cast<std::int64_t>(held_.size());
    int64_t packed = 0;
    const int records = msr_pack(record_.get(), &write_record, sink_, &packed, everything ? 1 : 0, 0);
    record_->datasamples = nullptr;
    if (records < 0)
        throw HostError(with_libmseed_message("libmseed could not pack the samples of " + std::string(record_->channel)));
    // Samples not packed move to the front, and the start advances by one second for each one
    // packed.
    held_.erase(held_.begin(), held_.begin() + packed);
    held_start_ += packed;
}

} // namespace zel_host

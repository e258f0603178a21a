/*
 * Writes the header block as given and then each run's rows as little-endian float32; finish()
 * commits the output.
 */
#include "zel/little_endian.h"
#include "zel-host/recording_files.h"

#include <array>

namespace zel_host {

RawWriter::RawWriter(const std::filesystem::path &path, const std::uint8_t *header_block, bool force)
    : path_(path), file_(path_, force)
{
    file_.write(header_block, ZEL_HEADER_BLOCK_SIZE);
}

void RawWriter::add(const SampleRun &run)
{
    // Holds the largest run, ZEL_MAX_BLOCK_SAMPLES rows of four-byte values, so run.count must not
    // exceed that.
    std::array<std::uint8_t, 4 * ZEL_CHANNEL_COUNT * ZEL_MAX_BLOCK_SAMPLES> bytes;
    const std::size_t values = static_cast<std::size_t>(run.count) * ZEL_CHANNEL_COUNT;
    for (std::size_t i = 0; i < values; ++i)
        zel::store_f32_le(bytes.data() + 4 * i, run.rows[i]);
    file_.write(bytes.data(), 4 * values);
}

std::filesystem::path RawWriter::finish()
{
    file_.commit();
    return path_;
}

} // namespace zel_host

/*
 * Ties the columns of the plug-in's rows to SEED codes and orientations, and extracts one channel
 * from the interleaved rows in physical units. seed_channels() returns a view of a static table,
 * so the span stays valid after the recording is gone.
 */
#include "zel-host/seed_channels.h"

#include "zel/plugin_api.h"
#include "zel-host/physical_units.h"

#include <array>

namespace zel_host {
namespace {

// The magnetic channels must stay first, because a recording without electric fields gets only the
// leading magnetic_channels entries.
constexpr std::array<SeedChannel, ZEL_CHANNEL_COUNT> channel_table{{
    {"LFN", 0, 0.0, 0.0, "Bx: magnetic field, north component"},
    {"LFE", 1, 90.0, 0.0, "By: magnetic field, east component"},
    {"LFZ", 2, 0.0, 90.0, "Bz: magnetic field, vertical component, positive down"},
    {"LQN", 3, 0.0, 0.0, "E1: electric potential difference, north dipole"},
    {"LQE", 4, 90.0, 0.0, "E2: electric potential difference, east dipole"},
    {"LQ1", 5, 0.0, 0.0, "E3: electric potential difference, second north dipole"},
    {"LQ2", 6, 90.0, 0.0, "E4: electric potential difference, second east dipole"},
}};

} // namespace

std::span<const SeedChannel> seed_channels(const Recording &recording)
{
    const std::span<const SeedChannel> all(channel_table);
    return recording.electric_channels ? all : all.first(magnetic_channels);
}

void physical_samples(const SampleRun &run, const SeedChannel &channel, const HeaderView &header, float *out)
{
    const ChannelView &view = header.channels[channel.column];
    const float *value = run.rows + channel.column;
    // Each step of ZEL_CHANNEL_COUNT values reaches the same column of the next row; out needs
    // room for run.count floats.
    for (std::int32_t row = 0; row < run.count; ++row, value += ZEL_CHANNEL_COUNT)
        out[row] = static_cast<float>(physical_value(*value, channel.column, view));
}

} // namespace zel_host

// The recording's columns as the streams of miniSEED and StationXML: SEED channel codes of
// band L (one sample per second), instrument F (magnetometer) or Q (electric potential), the
// orientation of each, and its samples in the unit of the physical CSV.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/recording_files.h"

#include <cstddef>
#include <span>

namespace zel_host {

struct SeedChannel {
    const char *code;   // "LFN", ..., "LQ2"
    std::size_t column; // of the plug-in's rows: 0 Bx ... 6 E4
    double azimuth;     // degrees clockwise from north
    double dip;         // degrees down from the horizontal
    const char *quantity;
};

// Bx, By, Bz, and E1 to E4 where the recording has them: a LEMI-424 file whose first line
// lacks the electric fields has none.
std::span<const SeedChannel> seed_channels(const Recording &recording);

// The run's samples of the channel as float32, each the nearest to the physical value.
void physical_samples(const SampleRun &run, const SeedChannel &channel, const HeaderView &header, float *out);

} // namespace zel_host

// One FDSN StationXML 1.2 document for an import: its network, each station with the span of
// its recordings, and per recording one epoch of each of its channels, with position,
// orientation, sample rate and a sensitivity of 1 from the physical unit to itself, since the
// miniSEED samples are physical values already.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/seed_channels.h"
#include "zel-host/seed_codes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zel_host {

// Decimal degrees and metres.
struct SitePosition {
    double latitude = 0.0;
    double longitude = 0.0;
    double elevation = 0.0;
};

// A recording as the document describes it.
struct DescribedRecording {
    StreamName streams; // channel left empty
    std::string site;   // the logger and its own station text
    std::string logger;
    std::int64_t start = 0;
    std::int64_t end = 0; // the last sample's second
    std::optional<SitePosition> position;
    std::span<const SeedChannel> channels;
};

// The header's position, none when it is all zero (no fix) or outside the globe.
std::optional<SitePosition> site_position(const HeaderView &header);

class StationXmlDocument {
  public:
    StationXmlDocument(const std::filesystem::path &path, const std::string &network, bool force);

    // station: the codes of the recording's streams.
    void add(const Recording &recording, const StreamName &station);
    // Writes the document in place; throws HostError.
    std::filesystem::path write() const;

  private:
    std::filesystem::path path_;
    std::string network_;
    bool force_;
    std::vector<DescribedRecording> recordings_;
};

} // namespace zel_host

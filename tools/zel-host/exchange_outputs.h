// The outputs other programs read: miniSEED files, an SDS archive and a StationXML document,
// all naming their streams by the same codes.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/outputs.h"
#include "zel-host/seed_codes.h"

#include <string>

namespace zel_host {

bool exchange_wanted(const OutputFolders &folders);

// Before anything is written: checks the codes (station: the one named for all recordings, or
// empty), creates the folders and makes sure the document may be written. Throws HostError.
void prepare_exchange_outputs(const OutputFolders &folders, const std::string &station);

// The recording's stream codes, the channel left empty; throws HostError when the recording's
// own station is no station code and none was named.
StreamName recording_streams(const Recording &recording, const SeedCodes &codes, const std::string &station);

} // namespace zel_host

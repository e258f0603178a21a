/*
 * Checks the stream codes and prepares the folders for the miniSEED, SDS and StationXML outputs,
 * then builds the codes for each recording. Preparation does nothing when none of the three is
 * wanted. A station named for all recordings is checked up front; a recording's own station can be
 * checked only once its header is there, in recording_streams.
 */
#include "zel-host/exchange_outputs.h"

#include "zel-host/host_error.h"
#include "zel-host/output_file.h"

#include <filesystem>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

void check_option(const char *option, void (*check)(const std::string &), const std::string &value)
{
    try {
        check(value);
    } catch (const HostError &e) {
        throw HostError(std::string(option) + ": " + e.what());
    }
}

// The folder a file given by path goes into; none for no file.
fs::path folder_of(const fs::path &path)
{
    if (path.empty() || path.has_parent_path())
        return path.parent_path();
    // A bare file name such as "net.xml" has an empty parent, which the caller would skip as "no
    // output"; "." keeps the two cases apart.
    return ".";
}

} // namespace

bool exchange_wanted(const OutputFolders &folders)
{
    return !folders.mseed.empty() || !folders.sds.empty() || !folders.stationxml.empty();
}

void prepare_exchange_outputs(const OutputFolders &folders, const std::string &station)
{
    if (!exchange_wanted(folders))
        return;
    // All checks that can refuse the options come before the first folder is prepared, so a bad
    // code or an existing document leaves no new folders behind.
    check_option("--network", &check_network_code, folders.codes.network);
    check_option("--location", &check_location_code, folders.codes.location);
    if (!station.empty())
        check_option("--station", &check_station_code, station);
    std::error_code error;
    if (!folders.force && !folders.stationxml.empty() && fs::exists(folders.stationxml, error))
        throw HostError(folders.stationxml.string() + " exists; not overwritten (use --force)");
    for (const fs::path &folder : {folders.mseed, folders.sds, folder_of(folders.stationxml)})
        if (!folder.empty())
            prepare_output_folder(folder);
}

StreamName recording_streams(const Recording &recording, const SeedCodes &codes, const std::string &station)
{
    const std::string code = station.empty() ? recording.header.station : station;
    try {
        check_station_code(code);
    } catch (const HostError &e) {
        throw HostError(recording.name + ": " + e.what() + "; name the station with --station");
    }
    return {codes.network, code, codes.location, ""};
}

} // namespace zel_host

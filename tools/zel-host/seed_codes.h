// The codes that name a stream of samples in miniSEED and StationXML: network, station,
// location and channel, each a few upper-case letters and digits. A code that does not fit is
// refused, never cut or changed, so that the archive holds exactly what the user named.
#pragma once

#include <string>

namespace zel_host {

struct SeedCodes {
    std::string network = "XX"; // the code the FDSN keeps for unregistered networks
    std::string location = "00";
};

// The four codes of one stream of samples.
struct StreamName {
    std::string network;
    std::string station;
    std::string location;
    std::string channel;
};

// Throw HostError naming the code and what a code of its kind may hold.
void check_network_code(const std::string &code);
void check_location_code(const std::string &code);
void check_station_code(const std::string &code);

} // namespace zel_host

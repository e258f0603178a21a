// A position as the loggers record it. Latitude and longitude keep their degree-and-minute
// form (ddmm.mmmm and dddmm.mmmm) and are never negative: the hemisphere letters carry the sign.
#pragma once

namespace lemi {

struct Position {
    float elevation = 0.0f; // metres
    double latitude = 0.0;
    char lat_hemisphere = ' '; // 'N' north, anything else south
    double longitude = 0.0;
    char lon_hemisphere = ' '; // 'E' east, anything else west
    bool valid = false;        // the receiver had a fix
};

} // namespace lemi

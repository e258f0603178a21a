/*
 * Makes decimal texts for the conversion tests and the float each should become. Both generators
 * use fixed seeds, so every run tests the same fields.
 */
#include "decimal_cases.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>

namespace lemi {

// Works on its own copy of the field, which must not be empty. If from_chars converts nothing, the
// result stays 0.
float from_chars_float(std::string field)
{
    if (field.front() == '+')
        field.erase(0, 1);
    for (char &c : field)
        if (c == 'D' || c == 'd')
            c = 'e';
    float value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

std::vector<std::string> plain_decimals(int count)
{
    std::mt19937_64 random(424);
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        // The remainder keeps the decimals from exceeding the digits. With none, no point is
        // written; with all of them, the point comes first, as in ".5".
        const int decimals = static_cast<int>(random() % 12) % (digits + 1);
        std::string field = random() % 3 == 0 ? "-" : (random() % 5 == 0 ? "+" : "");
        for (int d = 0; d < digits; ++d) {
            if (d == digits - decimals)
                field += '.';
            field += static_cast<char>('0' + random() % 10);
        }
        fields.push_back(field);
    }
    return fields;
}

std::vector<std::string> near_midpoints(int count)
{
    std::mt19937_64 random(90);
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
        // Spreads the magnitudes evenly by exponent, from 1e-6 to just under 1e14.
        const float f = static_cast<float>(std::pow(10.0, -6.0 + 20.0 * static_cast<double>(random() % 1000000) / 1e6));
        // A midpoint needs one bit more than a float, so double holds it exactly.
        const double midpoint = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, INFINITY))) / 2.0;
        for (int decimals = 0; decimals <= 8; ++decimals) {
            const double scale = std::pow(10.0, decimals);
            // The neighbours below and above the midpoint, at each of nine precisions: 18 fields
            // for each float.
            for (const double near : {std::floor(midpoint * scale) / scale, std::ceil(midpoint * scale) / scale}) {
                char text[64];
                std::snprintf(text, sizeof text, "%.*f", decimals, near);
                fields.emplace_back(text);
            }
        }
    }
    return fields;
}

} // namespace lemi

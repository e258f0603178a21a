// Where two host records part, told in terms of their events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lemi::test {

// Empty when the records are byte-for-byte equal.
std::string record_difference(const std::vector<std::uint8_t> &windows,
                              const std::vector<std::uint8_t> &linux_record);

// The number of events of a record with the given tag.
int count_events(const std::vector<std::uint8_t> &record, char tag);

} // namespace lemi::test

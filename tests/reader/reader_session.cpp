#include "reader/reader_session.h"

#include <gtest/gtest.h>

namespace lemi::reader_test {

ReaderSession::ReaderSession() : state(std::make_unique<ReaderState>())
{
    reset_continuity(state->continuity);
}

std::string ReaderSession::read(const std::string &path, std::int32_t file_kind)
{
    const int descriptors = test::open_descriptor_count();
    StatusText status;
    status.fill('?');
    read_recording(status, path, file_kind, host.table(), *state);
    EXPECT_EQ(test::open_descriptor_count(), descriptors) << "a file stayed open: " << path;
    return std::string(status.data(), status.size());
}

std::string ReaderSession::read_file(std::string_view name, const std::vector<std::uint8_t> &bytes)
{
    return read(dir.write(name, bytes), recording_kind(name));
}

std::string ReaderSession::read_file(std::string_view name, std::string_view text)
{
    return read(dir.write(name, text), recording_kind(name));
}

std::string status_of(std::string_view text)
{
    std::string status(text);
    status.resize(std::tuple_size_v<StatusText>, ' ');
    return status;
}

std::vector<std::uint8_t> expected_header(const RECORDING_START &start)
{
    HEADER_BLOCK block;
    build_header(block, start);
    return {block.bytes.begin(), block.bytes.end()};
}

std::vector<std::uint8_t> received_header(const HostCall &call)
{
    return {call.header.begin(), call.header.end()};
}

RECORDING_START lemi424_recording(Seconds start, double latitude, double longitude, double elevation)
{
    RECORDING_START recording;
    recording.file_kind = lemi424_kind;
    for (std::size_t j = 0; j < 4; ++j)
        recording.record_head.bytes[LEMI4BINHEAD::e_factor_offset + j] = 1;
    recording.start_seconds = start;
    recording.station = station_of("0");
    recording.latitude = latitude;
    recording.longitude = longitude;
    recording.elevation = elevation;
    return recording;
}

std::array<char, 8> station_of(std::string_view digits)
{
    std::array<char, 8> station;
    put_padded(station, digits);
    return station;
}

} // namespace lemi::reader_test

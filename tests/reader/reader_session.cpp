/*
 * Runs recordings through read_recording against one sink and one reader state, and builds the
 * inputs and expected values the tests compare with. Each read on a ReaderSession replaces its
 * report, while sink and state live on, so successive reads behave like files of one import. The
 * text overload ends in the bytes overload; read_path opens its file itself.
 */
#include "reader/reader_session.h"

#include "input/file_source.h"
#include "input/memory_source.h"
#include "support/whole_path.h"

namespace lemi::reader_test {

ReaderSession::ReaderSession() : state(std::make_unique<ReaderState>()) { state->continuity = {}; }

std::string ReaderSession::read(const std::vector<std::uint8_t> &bytes, FileKind kind)
{
    MemorySource source(bytes);
    report = read_recording(source, kind, sink, *state);
    return std::string(report.status.data(), report.status.size());
}

std::string ReaderSession::read(std::string_view text, FileKind kind)
{
    return read(std::vector<std::uint8_t>(text.begin(), text.end()), kind);
}

std::string ReaderSession::read_path(const std::string &path, FileKind kind)
{
    FileSource file;
    // A failed open returns before read_recording runs: the report stays that of the previous
    // read, and the message is not padded as a status is.
    if (!open_whole_path(file, path))
        return "cannot open " + path;
    report = read_recording(file, kind, sink, *state);
    return std::string(report.status.data(), report.status.size());
}

std::string status_of(std::string_view text)
{
    std::string status(text);
    // Resizing pads a short text and also cuts one longer than the status field.
    status.resize(std::tuple_size_v<StatusText>, ' ');
    return status;
}

std::vector<std::uint8_t> expected_header(const RecordingStart &start)
{
    HeaderBlock block;
    build_header(block, start);
    return {block.bytes.begin(), block.bytes.end()};
}

std::vector<std::uint8_t> received_header(const SinkCall &call) { return call.header; }

RecordingStart lemi424_recording(Seconds start, double latitude, double longitude, double elevation)
{
    RecordingStart recording;
    recording.kind = FileKind::lemi424;
    recording.start_seconds = start;
    recording.station = station_of("0");
    recording.latitude = latitude;
    recording.longitude = longitude;
    recording.elevation = elevation;
    return recording;
}

StationText station_of(std::string_view digits)
{
    StationText station;
    put_padded(station, digits);
    return station;
}

// The wrap keeps Bx at 9000·899 = 8091000 at most; sample 901 gives 9000 again.
std::array<std::int32_t, 7> counting_sample(int i) { return {9000 * (i % 900), -4500, 8388607, 100000, -250000, 0, 1}; }

std::vector<std::uint8_t> lemi417_file(test::Lemi417Fixture file, std::size_t records)
{
    file.records = static_cast<int>(records);
    if (!file.samples)
        file.samples = counting_sample;
    return test::lemi417_bytes(file);
}

std::string counting_values(std::size_t i)
{
    return std::to_string(90 * i) + " 0 0 0 0 " + std::to_string(1000 * i) + " 0 0 0 0";
}

std::string counting_lines(Seconds start, std::size_t count, std::string_view line_end)
{
    return lemi424_lines(start, count, counting_values, line_end);
}

} // namespace lemi::reader_test

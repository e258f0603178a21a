#include "identification/recognition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "input/buffered_input.h"
#include "input/file_source.h"
#include "lemi417/record.h"
#include "lemi424/fields.h"
#include "lemi424/numbers.h"

namespace lemi {

namespace {

// year, month, day, hour, minute, second
using DateTime = std::array<std::int32_t, 6>;

// Folds only the letters a to z, whatever the locale.
constexpr char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Free-format reading of the first six integers: fields separated by blanks, tabs or
// commas, on as many lines as they take. Anything that is not an integer fails it.
bool read_date_time(ByteSource &source, DateTime &when)
{
    std::uint8_t buffer[BufferedInput::minimum_buffer];
    BufferedInput input(source, buffer);
    std::size_t taken = 0;
    std::string_view line;
    while (taken < when.size() && input.next_line(line)) {
        FieldScanner fields(line);
        for (std::string_view field; taken < when.size() && !(field = fields.next_field()).empty();)
            if (!parse_number(field, when[taken++]).ok())
                return false;
    }
    return taken == when.size();
}

RecordingIdentity identify_lemi424(ByteSource &source)
{
    DateTime when;
    if (!read_date_time(source, when))
        return {};
    // The text format carries no station number.
    return {true, station_text(0), civil_to_seconds(when[0], when[1], when[2], when[3], when[4], when[5])};
}

RecordingIdentity identify_lemi417(ByteSource &source)
{
    Lemi417Head head;
    if (source.read(head.bytes.data(), head.bytes.size()) < head.bytes.size() || !holds_calendar_time(head))
        return {};
    return {true, station_text(head.station_number()), head.record_seconds()};
}

} // namespace

FileKind recording_kind(std::string_view name)
{
    constexpr std::string_view suffix = ".TXT";
    const std::string_view used = trimmed(name);
    if (used.size() < suffix.size())
        return FileKind::lemi417;
    std::string_view tail = used;
    tail.remove_prefix(used.size() - suffix.size());
    const bool txt = std::equal(tail.begin(), tail.end(), suffix.begin(),
                                [](char a, char b) { return upper_ascii(a) == b; });
    return txt ? FileKind::lemi424 : FileKind::lemi417;
}

RecordingIdentity identify_recording(ByteSource &source, FileKind kind)
{
    return kind == FileKind::lemi424 ? identify_lemi424(source) : identify_lemi417(source);
}

RecordingIdentity identify_file(const SystemPath &path, FileKind kind)
{
    FileSource file;
    if (!file.open(path))
        return {};
    return identify_recording(file, kind);
}

} // namespace lemi

// Identification of one file's bytes, as a LEMI-424 and as a LEMI-417 file, checked against
// what the bytes say when decoded here independently; and the same bytes as a file name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "decoding_oracle.h"
#include "fuzz_support.h"
#include "boundary/formats.h"
#include "input/memory_source.h"
#include "input_model.h"

namespace lemi::fuzz {

namespace {

bool separates(char c) { return c == ' ' || c == '\t' || c == ','; }

// Left-aligned and filled with blanks to eight characters: station 7 is "7" and seven blanks.
std::string station_field(std::int32_t station)
{
    std::string field = std::to_string(station);
    field.resize(8, ' ');
    return field;
}

void check_not_found(const RecordingIdentity &identity)
{
    require(as_view(identity.station) == std::string(8, ' ') && identity.start_seconds == 0,
            "a file not recognised leaves a blank station and start 0");
}

// A fresh source for each call lets both kinds read the bytes from their start.
RecordingIdentity identify(Bytes bytes, FileKind kind)
{
    MemorySource source(bytes);
    return identify_recording(source, kind);
}

void check_binary(const RecordingIdentity &identity, Bytes bytes)
{
    // The size is tested first, because holds_calendar_time reads up to byte 10 without a bound of
    // its own.
    require(identity.found == (bytes.size() >= 32 && holds_calendar_time(bytes.data())),
            "a binary file is recognised exactly when 32 bytes are there whose date and time the calendar has");
    if (!identity.found)
        return check_not_found(identity);
    require(as_view(identity.station) == station_field(packed_decimal(bytes[4])),
            "the station of a LEMI-417 file is its packed-decimal byte 4");
    // The optional can be dereferenced here: a found file has passed holds_calendar_time, so its
    // month is 1 to 12 and its year 2000 to 2099, which calendar_seconds accepts.
    require(*record_time(bytes.data()) == identity.start_seconds, "a LEMI-417 start is its record time");
}

// The text's lines whole, without their line ends (LF, or CR LF; a CR before the end too).
std::vector<std::string_view> whole_lines(Bytes bytes)
{
    std::vector<std::string_view> lines;
    std::string_view rest(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    while (!rest.empty()) {
        const std::size_t feed = rest.find('\n');
        std::string_view line = rest.substr(0, feed);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    }
    return lines;
}

// The first six integers in free format, over as many lines as they take, each line as long
// as it is; none when a field before the sixth is no integer (or longer than 512 characters)
// or the text ends first.
std::optional<std::array<std::int64_t, 6>> first_six_integers(Bytes bytes)
{
    constexpr std::size_t longest_field = 512;
    std::array<std::int64_t, 6> values{};
    std::size_t taken = 0;
    for (std::string_view line : whole_lines(bytes)) {
        while (taken < values.size()) {
            while (!line.empty() && separates(line.front()))
                line.remove_prefix(1);
            if (line.empty())
                break;
            std::size_t end = 0;
            while (end < line.size() && !separates(line[end]))
                ++end;
            const auto value = end <= longest_field ? integer_field(line.substr(0, end)) : std::nullopt;
            if (!value)
                return std::nullopt;
            values[taken++] = *value;
            line.remove_prefix(end);
        }
        if (taken == values.size())
            return values;
    }
    return std::nullopt;
}

void check_text(const RecordingIdentity &identity, Bytes bytes)
{
    const auto when = first_six_integers(bytes);
    require(identity.found == when.has_value(), "a text file is recognised exactly when six integers lead");
    if (!identity.found)
        return check_not_found(identity);
    require(as_view(identity.station) == station_field(0), "a LEMI-424 file has station 0");
    const auto &w = *when;
    const auto seconds = calendar_seconds(w[0], w[1], w[2], w[3], w[4], w[5]);
    // Without a value from calendar_seconds, for instance for month 13, the start is left
    // unchecked. A day past the month's end is still compared, as it has a value.
    require(!seconds || *seconds == identity.start_seconds, "a LEMI-424 start is its first date and time");
}

// The same bytes, taken as a file name.
void check_name(std::string_view name)
{
    // For an empty or all-blank name the search gives npos, and adding 1 wraps to 0, so used is
    // empty.
    const std::string_view used = name.substr(0, name.find_last_not_of(' ') + 1);
    // With fewer than four characters the loop does not run, which keeps used.size() - 4 from
    // wrapping below zero.
    bool txt = used.size() >= 4;
    for (std::size_t i = 0; txt && i < 4; ++i) {
        const char c = used[used.size() - 4 + i];
        // Only the letters a to z are changed, independent of locale: 't' is 116 and becomes 84,
        // 'T'.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        txt = upper == ".TXT"[i];
    }
    require(recording_kind(name) == (txt ? FileKind::lemi424 : FileKind::lemi417),
            "a name is LEMI-424 when it ends in .txt in any letter case, trailing blanks aside");
}

} // namespace

} // namespace lemi::fuzz

// Each input goes through three separate checks, so one input can exercise both file kinds and the
// naming rule. An empty input is valid too: it must be recognised as neither kind, and as a name
// it counts as LEMI-417.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi;
    using namespace lemi::fuzz;
    const Bytes bytes(data, size);
    check_text(identify(bytes, FileKind::lemi424), bytes);
    check_binary(identify(bytes, FileKind::lemi417), bytes);
    check_name({reinterpret_cast<const char *>(data), size});
    return 0;
}

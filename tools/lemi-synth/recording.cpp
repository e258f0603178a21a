// One file of a recording: its size, its bytes, its damage, and its place on disk.
#include "lemi-synth/random.h"
#include "lemi-synth/writers.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lemi::synth {
namespace {

constexpr std::int64_t samples_per_record = 16;
constexpr std::size_t sector_size = 512;

// The number in `what` separates the draws: 1 for the cut, 2 for the sector, 3 for the clock. The
// result repeats for the same seed and bound, whatever the station. A bound of 0 gives 0 instead
// of a division by zero.
std::size_t random_below(const LoggerFile &file, std::uint64_t what, std::size_t bound)
{
    return bound == 0 ? 0 : static_cast<std::size_t>(hash_key(file.seed, 0xda3au, what) % bound);
}

// The logger stopped while writing: the last record or line is only partly on the card.
void cut_last_unit(std::string &bytes, const LoggerFile &file)
{
    if (file.logger == Logger::lemi417) {
        // Keeps 32 to 479 of the last record's 512 bytes: its head is whole, but its final sample,
        // which begins at byte 482, is gone.
        if (bytes.size() >= sector_size)
            bytes.resize(bytes.size() - sector_size + 32 + random_below(file, 1, 448));
        return;
    }
    // The search starts before the final newline, so it finds the end of the line before the last.
    // With a single line there is none, and the line begins at 0. The first third of the last line
    // is kept, without its ending.
    const std::size_t last_line = bytes.rfind('\n', bytes.size() >= 2 ? bytes.size() - 2 : 0);
    const std::size_t begin = last_line == std::string::npos ? 0 : last_line + 1;
    bytes.resize(begin + (bytes.size() - begin) / 3);
}

// A sector of the card went bad somewhere after the first one.
void overwrite_sector(std::string &bytes, const LoggerFile &file)
{
    const std::size_t sectors = bytes.size() / sector_size;
    if (sectors < 3)
        return;
    // Picks a sector in the middle and stays inside the file: with 9 sectors the index is 4, 5 or
    // 6, and with 3 it is 2.
    const std::size_t at = sector_size * (1 + sectors / 3 + random_below(file, 2, sectors / 3));
    for (std::size_t i = 0; i < sector_size; ++i)
        bytes[at + i] = static_cast<char>(hash_key(file.seed, 0xbadu, at + i) & 0xff);
}

std::int64_t clock_error(Damage damage)
{
    switch (damage) {
    case Damage::missing_second:
        return 1;
    case Damage::duplicate_second:
        return -1;
    case Damage::time_jump:
        return 3600;
    default:
        return 0;
    }
}

std::int64_t seconds_per_unit(const LoggerFile &file) { return file.logger == Logger::lemi417 ? samples_per_record : 1; }

// The clock stumbles somewhere in the middle third, never at the first record or line.
std::int64_t stumbling_unit(const LoggerFile &file)
{
    // With 30 units the result lies from 10 to 19. Below three units it is 1, so a file of one
    // unit shows no stumble. The draw is keyed, so repeated calls for a file agree.
    const std::int64_t units = sample_count(file) / seconds_per_unit(file);
    const auto third = static_cast<std::size_t>(units / 3);
    return std::max<std::int64_t>(1, units / 3 + static_cast<std::int64_t>(random_below(file, 3, third)));
}

// The start of line `index` (from 0) of a text, or npos.
std::size_t line_start(const std::string &text, std::int64_t index)
{
    std::size_t at = 0;
    for (std::int64_t i = 0; i < index && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        at = at == std::string::npos ? at : at + 1;
    }
    return at < text.size() ? at : std::string::npos;
}

// The start of field `field` (from 1) of the line at `at`.
std::size_t field_start(const std::string &text, std::size_t at, int field)
{
    for (int f = 1; f < field; ++f)
        at = text.find_first_not_of(' ', text.find(' ', at));
    return at;
}

// One byte flipped on the card: the first digit of a line's Bx becomes a letter.
void put_bad_character(std::string &bytes, const LoggerFile &file)
{
    const std::size_t line = line_start(bytes, stumbling_unit(file));
    if (line != std::string::npos)
        bytes[field_start(bytes, line, 7)] = 'X';
}

// A record head or a line that says month 13.
void put_bad_date(std::string &bytes, const LoggerFile &file)
{
    constexpr std::size_t month_byte = 6;
    if (file.logger == Logger::lemi417) {
        const auto at = static_cast<std::size_t>(stumbling_unit(file)) * sector_size + month_byte;
        if (at < bytes.size())
            bytes[at] = 0x13;
        return;
    }
    const std::size_t line = line_start(bytes, stumbling_unit(file));
    if (line != std::string::npos)
        bytes.replace(field_start(bytes, line, 2), 2, "13");
}

bool damages_bytes(Damage damage)
{
    return damage == Damage::power_loss || damage == Damage::garbage_sector || damage == Damage::bad_character ||
           damage == Damage::bad_date;
}

} // namespace

std::int64_t unit_time(const LoggerFile &file, std::int64_t unit)
{
    const std::int64_t logged = file.start + unit * seconds_per_unit(file);
    const std::int64_t error = clock_error(file.damage);
    // Depends on nothing but its arguments, so units may be asked for in any order. The error is
    // added once, not summed from unit to unit.
    return error != 0 && unit >= stumbling_unit(file) ? logged + error : logged;
}

std::int64_t sample_count(const LoggerFile &file)
{
    if (file.seconds <= 0)
        return 0;
    if (file.logger == Logger::lemi424)
        return file.seconds;
    // Rounds up to whole records: 100 seconds give 112 samples, and 3600 stay 3600.
    return (file.seconds + samples_per_record - 1) / samples_per_record * samples_per_record;
}

void apply_damage(std::string &bytes, const LoggerFile &file)
{
    if (file.damage == Damage::power_loss)
        cut_last_unit(bytes, file);
    else if (file.damage == Damage::garbage_sector)
        overwrite_sector(bytes, file);
    else if (file.damage == Damage::bad_character)
        put_bad_character(bytes, file);
    else if (file.damage == Damage::bad_date)
        put_bad_date(bytes, file);
}


void write_recording(std::ostream &out, const LoggerFile &file)
{
    if (damages_bytes(file.damage)) {
        const std::string bytes = recording_bytes(file);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else if (file.logger == Logger::lemi417) {
        write_lemi417(out, file);
    } else {
        write_lemi424(out, file);
    }
}

std::string recording_bytes(const LoggerFile &file)
{
    std::ostringstream out;
    // Calls the writers directly, since write_recording comes back here for damaged files and
    // would recurse without end.
    if (file.logger == Logger::lemi417)
        write_lemi417(out, file);
    else
        write_lemi424(out, file);
    std::string bytes = std::move(out).str();
    apply_damage(bytes, file);
    return bytes;
}

std::filesystem::path write_recording_file(const std::filesystem::path &dir, const LoggerFile &file)
{
    const std::filesystem::path path = dir / (file.name.empty() ? file_name(file) : file.name);
    // Binary mode keeps line endings as written, also on platforms that translate LF.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot create " + path.string());
    write_recording(out, file);
    // Closing flushes the buffer, so a full disk may show only now; hence the check comes after
    // it.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

} // namespace lemi::synth

// lemi-synth writes what the loggers write: checked byte by byte against the file formats.
#include "common/civil_time.h"
#include "zel/little_endian.h"
#include "lemi-synth/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace lemi::synth {
namespace {

constexpr std::int64_t march_2009 = 1235865600; // 2009-03-01T00:00:00

// The common starting point of these tests, which change single fields of their own copy. Its 40
// seconds end in the middle of a 16-second record, and the four factors include both ends of a
// byte's range, 0 and 255.
LoggerFile lemi417_file()
{
    LoggerFile f;
    f.logger = Logger::lemi417;
    f.station = Station{47, Position{5027.1234, 'N', 3031.5, 'E', 300.0, true}, {0, 1, 10, 255}};
    f.start = march_2009;
    f.seconds = 40;
    f.seed = 3;
    return f;
}

// Station, start, length and seed stay those of lemi417_file, so both formats describe the same 40
// seconds.
LoggerFile lemi424_file(int fields, bool crlf)
{
    LoggerFile f = lemi417_file();
    f.logger = Logger::lemi424;
    f.lemi424_fields = fields;
    f.crlf = crlf;
    return f;
}

// Splits at the line feed only, so the carriage return of a CRLF file stays at the end of each
// line where the layout test looks for it. A final line feed adds no empty line.
std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Extraction skips all white space, including a trailing carriage return, so the last field is the
// same for both kinds of line end.
std::vector<std::string> fields_of(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// Reads a signed 24-bit little-endian number. Four bytes are loaded and the top one masked off, so
// the byte after the number must still lie within the string. The XOR and the subtraction extend
// the sign: 0xffffff becomes 0x7fffff, and minus 0x800000 that is -1.
std::int32_t int24_at(const std::string &bytes, std::size_t at)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.data() + at);
    const std::uint32_t low24 = zel::load_u32_le(p) & 0xffffffu;
    return static_cast<std::int32_t>(low24 ^ 0x800000u) - 0x800000;
}

TEST(LemiSynth, SameSeedGivesTheSameBytesAndAnotherSeedOthers)
{
    // Each file is a copy, so raising its seed does not touch the other. The second call with the
    // same seed would differ if the generator carried state from one call to the next.
    for (LoggerFile file : {lemi417_file(), lemi424_file(24, true)}) {
        const std::string first = recording_bytes(file);
        EXPECT_EQ(recording_bytes(file), first);
        file.seed += 1;
        EXPECT_NE(recording_bytes(file), first);
    }
}

TEST(LemiSynth, Lemi417RecordsCarryTimeStationPositionAndFactorsAsPackedDecimals)
{
    const LoggerFile file = lemi417_file();
    const std::string bytes = recording_bytes(file);
    ASSERT_EQ(bytes.size(), 3u * 512u); // 40 seconds take three 16-second records
    // Packed decimals hold one decimal digit in each half byte, so the starts at 0, 16 and 32
    // seconds read 0x00, 0x16 and 0x32.
    const std::uint8_t seconds_bcd[] = {0x00, 0x16, 0x32};
    for (std::size_t r = 0; r < 3; ++r) {
        const std::string header = bytes.substr(512 * r, 32);
        // Station 47, year 09, month 03, day 01, hour, minute and second, one byte each. Built
        // from single characters because a plain string literal would end at the first zero byte.
        const std::string expected_head{'\x47', '\x09', '\x03', '\x01', '\x00', '\x00', static_cast<char>(seconds_bcd[r])};
        EXPECT_EQ(header.substr(4, 7), expected_head) << "record " << r;
        // 5027.1234 is stored as its eight digits without the point, followed by the hemisphere
        // letter.
        EXPECT_EQ(header.substr(11, 5), std::string("\x50\x27\x12\x34N", 5));
        // 3031.5 is padded to the ten digits 0030315000. The explicit length keeps the zero bytes,
        // and "E" is a literal of its own because E is also a hexadecimal digit and would be read
        // as part of the escape before it.
        EXPECT_EQ(header.substr(16, 6), std::string("\x00\x30\x31\x50\x00" "E", 6));
        // The altitude is a little-endian binary number, not packed decimals: 0x2c + 0x01 * 256 =
        // 44 + 256 = 300.
        EXPECT_EQ(header.substr(23, 2), std::string("\x2c\x01", 2)); // 300 m
        EXPECT_EQ(header[26], 'A');
        EXPECT_EQ(header.substr(28, 4), std::string("\x00\x01\x0a\xff", 4));
    }
    const Reading second_17 = reading_at(file.seed, 47, march_2009 + 17);
    // Second 17 is the second sample of the second record: 512 bytes for the first record, 32 for
    // the header and 30 for the sample of second 16. Sixteen samples of 30 bytes and the header
    // fill the 512 bytes exactly.
    const std::size_t sample = 512 + 32 + 30;
    EXPECT_EQ(int24_at(bytes, sample), lemi417_magnetic_count(second_17.bx));
    EXPECT_EQ(int24_at(bytes, sample + 6), lemi417_magnetic_count(second_17.bz));
    // The electric count is four bytes wide and starts at an odd offset, so it is loaded
    // byte-wise. The 10 is the third factor of the station in lemi417_file.
    const auto *e3 = reinterpret_cast<const std::uint8_t *>(bytes.data() + sample + 17);
    EXPECT_EQ(zel::load_i32_le(e3), lemi417_electric_count(second_17.e3, 10));
}

TEST(LemiSynth, ReadingsArePlausibleForAMagnetotelluricSite)
{
    // A step of 997 seconds gives 87 readings over the day, at changing minutes and seconds,
    // instead of always hitting the same point of an hour.
    for (std::int64_t t = march_2009; t < march_2009 + 86400; t += 997) {
        const Reading r = reading_at(11, 12, t);
        EXPECT_GT(std::hypot(r.bx, r.by, r.bz), 40000.0);
        EXPECT_LT(std::hypot(r.bx, r.by, r.bz), 60000.0);
        EXPECT_LT(std::fabs(r.e1), 500.0);
        EXPECT_LT(std::fabs(reading_at(11, 12, t + 1).bx - r.bx), 5.0) << "one second apart";
    }
}

TEST(LemiSynth, Lemi424LinesHaveTheRequestedLayoutTimesAndLineEnds)
{
    const struct {
        int fields;
        bool crlf;
    } layouts[] = {{24, true}, {23, false}, {15, true}, {11, false}};
    for (const auto &layout : layouts) {
        const LoggerFile file = lemi424_file(layout.fields, layout.crlf);
        const std::vector<std::string> lines = split_lines(recording_bytes(file));
        ASSERT_EQ(lines.size(), 40u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            // Checks both directions: a carriage return must be there with crlf and must be absent
            // without it.
            EXPECT_EQ(!line.empty() && line.back() == '\r', layout.crlf);
            const std::vector<std::string> fields = fields_of(line);
            ASSERT_EQ(fields.size(), static_cast<std::size_t>(layout.fields)) << line;
            std::string second = std::to_string(i);
            if (second.size() < 2)
                second.insert(second.begin(), '0');
            EXPECT_EQ(line.substr(0, 19), "2009 03 01 00 00 " + second);
        }
        // Only the 24-field layout is checked for its position fields, at indexes 16 to 20.
        // Coordinates carry five decimals here, and the longitude is padded to five digits before
        // the point, so 3031.5 reads 03031.50000.
        if (layout.fields == 24) {
            const std::vector<std::string> gps = fields_of(lines[0]);
            EXPECT_EQ(std::vector<std::string>(gps.begin() + 16, gps.begin() + 21),
                      (std::vector<std::string>{"300.0", "5027.12340", "N", "03031.50000", "E"}));
        }
    }
}

TEST(LemiSynth, FileNamesFitThePluginsFilter)
{
    LoggerFile binary = lemi417_file();
    const LoggerFile text = lemi424_file(24, true);
    EXPECT_EQ(file_name(binary, 3), "L047_090301.b03");
    EXPECT_EQ(file_name(text), "200903010000.TXT");
    // L*_*.b?? and 2???????????.txt: sequence numbers stay two digits, LEMI-424 names twelve.
    EXPECT_EQ(file_name(binary, 112), "L047_090301.b12");
    // A one-digit station is padded to three digits, which keeps the length of the name constant.
    binary.station.number = 5;
    EXPECT_EQ(file_name(binary, 1), "L005_090301.b01");
}

TEST(LemiSynth, DamageSpoilsTheEndOrOneSectorAndKeepsTheRest)
{
    for (const Logger logger : {Logger::lemi417, Logger::lemi424}) {
        LoggerFile file = logger == Logger::lemi417 ? lemi417_file() : lemi424_file(24, true);
        // 640 seconds make 40 whole LEMI-417 records or 640 lines, so the counts below come out
        // exact for an intact file.
        file.seconds = 16 * 40;
        const std::string intact = recording_bytes(file);

        file.damage = Damage::power_loss;
        const std::string cut = recording_bytes(file);
        ASSERT_LT(cut.size(), intact.size());
        EXPECT_EQ(intact.compare(0, cut.size(), cut), 0) << "a cut file is the start of the intact one";
        if (logger == Logger::lemi417) {
            // A remainder above 32 means the cut fell behind the header of a record. Together with
            // the next check this leaves 39 whole records and part of the fortieth.
            EXPECT_GT(cut.size() % 512, 32u) << "the last record keeps its header and loses samples";
            EXPECT_EQ(cut.size() / 512, intact.size() / 512 - 1);
        } else {
            EXPECT_NE(cut.back(), '\n') << "the last line is cut";
            // Of 640 line feeds, only the one of the cut last line is missing.
            EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), 16 * 40 - 1);
        }

        file.damage = Damage::garbage_sector;
        const std::string spoilt = recording_bytes(file);
        // Damage of this kind overwrites in place, and equal sizes also make the byte-by-byte
        // comparison below valid.
        ASSERT_EQ(spoilt.size(), intact.size());
        std::set<std::size_t> sectors;
        // Differences are collected by 512-byte block, so a set with one element proves that all
        // of them lie within one sector, even where that sector cuts through lines of text.
        for (std::size_t i = 0; i < intact.size(); ++i)
            if (spoilt[i] != intact[i])
                sectors.insert(i / 512);
        ASSERT_EQ(sectors.size(), 1u);
        EXPECT_GT(*sectors.begin(), 0u) << "the first record or line stays readable";
    }
}

// One flipped character or one bad date: a single line (or record head) in the middle differs
// from the intact file, in its Bx field or its month.
TEST(LemiSynth, CharacterAndDateDamageSpoilOneLineInTheMiddle)
{
    LoggerFile file = lemi424_file(24, true);
    file.seconds = 300;
    const std::vector<std::string> intact = split_lines(recording_bytes(file));
    for (const Damage damage : {Damage::bad_character, Damage::bad_date}) {
        file.damage = damage;
        const std::vector<std::string> spoilt = split_lines(recording_bytes(file));
        ASSERT_EQ(spoilt.size(), intact.size());
        std::vector<std::size_t> differing;
        for (std::size_t i = 0; i < intact.size(); ++i)
            if (spoilt[i] != intact[i])
                differing.push_back(i);
        ASSERT_EQ(differing.size(), 1u);
        const std::size_t line = differing.front();
        EXPECT_GT(line, 0u) << "the first line stays readable";
        const std::vector<std::string> fields = fields_of(spoilt[line]);
        // Fields 0 to 5 are the date and time, so index 6 is Bx and index 1 the month.
        if (damage == Damage::bad_character)
            EXPECT_EQ(fields[6].front(), 'X') << spoilt[line];
        else
            EXPECT_EQ(fields[1], "13") << spoilt[line];
    }

    LoggerFile records = lemi417_file();
    records.seconds = 16 * 40;
    records.damage = Damage::bad_date;
    const std::string bytes = recording_bytes(records);
    // The month is at byte 6 of a record, after the station at byte 4 and the year at byte 5;
    // month 13 in packed decimals is 0x13. Exactly one of the 40 records may have it.
    std::size_t month_13 = 0;
    for (std::size_t at = 0; at + 512 <= bytes.size(); at += 512)
        month_13 += bytes[at + 6] == 0x13 ? 1 : 0;
    EXPECT_EQ(month_13, 1u);
    EXPECT_NE(bytes[6], 0x13) << "the first record stays readable";
}

// The time stamp of each record (LEMI-417) or line (LEMI-424), as the file holds it.
std::vector<std::int64_t> logged_times(const LoggerFile &file, const std::string &bytes)
{
    std::vector<std::int64_t> times;
    if (file.logger == Logger::lemi417) {
        // 0x59 gives 5 * 10 + 9 = 59. The cast comes first because char may be signed, and
        // shifting a negative value would give a wrong tens digit for 0x80 and above.
        const auto bcd = [](char b) { return (static_cast<std::uint8_t>(b) >> 4) * 10 + (b & 15); };
        for (std::size_t at = 0; at + 512 <= bytes.size(); at += 512) {
            // The six time bytes start at offset 5, with a two-digit year: 0x09 becomes 2009. The
            // text format below already holds four digits.
            const char *h = bytes.data() + at + 5;
            times.push_back(tools::seconds_from_civil(
                {2000 + bcd(h[0]), bcd(h[1]), bcd(h[2]), bcd(h[3]), bcd(h[4]), bcd(h[5])}));
        }
        return times;
    }
    for (const std::string &line : split_lines(bytes)) {
        const std::vector<std::string> f = fields_of(line);
        times.push_back(tools::seconds_from_civil({std::stoll(f[0]), std::stoi(f[1]), std::stoi(f[2]),
                                                   std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])}));
    }
    return times;
}

TEST(LemiSynth, ClockDamageShiftsEveryStampFromOnePlaceInTheMiddleOn)
{
    // The error is added to the normal step at the one faulty place. For LEMI-417 with its step of
    // 16, the stamps there are 17, 15 or 3616 seconds apart; for LEMI-424 with a step of 1 they
    // are 2, 0 or 3601.
    const struct {
        Damage damage;
        std::int64_t error;
    } kinds[] = {{Damage::missing_second, 1}, {Damage::duplicate_second, -1}, {Damage::time_jump, 3600}};
    for (const Logger logger : {Logger::lemi417, Logger::lemi424}) {
        LoggerFile file = logger == Logger::lemi417 ? lemi417_file() : lemi424_file(24, true);
        file.seconds = 16 * 30;
        const std::int64_t step = logger == Logger::lemi417 ? 16 : 1;
        for (const auto &kind : kinds) {
            file.damage = kind.damage;
            const std::string bytes = recording_bytes(file);
            const std::vector<std::int64_t> times = logged_times(file, bytes);
            // These kinds of damage change the stamps, not the number of records or lines: 480
            // seconds still give 30 records or 480 lines.
            ASSERT_EQ(static_cast<std::int64_t>(times.size()), sample_count(file) / step) << "no unit lost";
            std::vector<std::size_t> stumbles;
            for (std::size_t u = 1; u < times.size(); ++u) {
                // Ties unit_time to the bytes: what it predicts for a unit must be the stamp
                // written into the file, before and after the fault.
                EXPECT_EQ(times[u], unit_time(file, static_cast<std::int64_t>(u)));
                if (times[u] - times[u - 1] != step) {
                    EXPECT_EQ(times[u] - times[u - 1], step + kind.error);
                    stumbles.push_back(u);
                }
            }
            // A single odd step means that the later stamps keep the shift rather than returning
            // to the right time. With 30 records it must fall on one of the records 10 to 19.
            ASSERT_EQ(stumbles.size(), 1u);
            EXPECT_GE(stumbles[0], times.size() / 3);
            EXPECT_LT(stumbles[0], 2 * times.size() / 3);
            EXPECT_EQ(times[0], file.start);
        }
    }
    LoggerFile doubled = lemi424_file(24, true);
    doubled.damage = Damage::duplicate_second;
    const std::vector<std::string> lines = split_lines(recording_bytes(doubled));
    // The step of 0 seen above proves only equal stamps; comparing neighbouring lines as text also
    // covers the readings.
    EXPECT_NE(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "a doubled second repeats its line whole";
}

TEST(LemiSynth, SurveyPlansConsecutiveFilesWithAGapInTheMiddle)
{
    SurveyPlan survey;
    survey.lemi417_stations = numbered_stations(2, 11, 5);
    survey.lemi424 = true;
    survey.days = 2;
    survey.files_per_day = 2;
    survey.gap_seconds = 600;
    survey.damaged_file = true;
    const std::vector<LoggerFile> files = plan_survey(survey);
    // Two LEMI-417 stations and one LEMI-424 logger, each with two files on each of two days, make
    // 12.
    ASSERT_EQ(files.size(), 12u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Files are grouped by logger, four each, so k is a file's place within its logger. Half a
        // day is 43200 s, and the gap moves the second half: file 2 starts at 86400 + 600 seconds
        // after the survey's start.
        const std::int64_t k = static_cast<std::int64_t>(i % 4);
        EXPECT_EQ(files[i].start, survey.start + k * 43200 + (k >= 2 ? 600 : 0)) << files[i].name;
        EXPECT_EQ(files[i].seconds, 43200);
        // The damaged file is the last one of each logger, not just one in the survey.
        EXPECT_EQ(files[i].damage, k == 3 ? Damage::power_loss : Damage::none);
        names.insert(files[i].name);
    }
    EXPECT_EQ(names.size(), files.size());
    EXPECT_EQ(files[0].station.number, 11);
    EXPECT_EQ(files[4].station.number, 12);
    EXPECT_EQ(files[8].logger, Logger::lemi424);
}

} // namespace
} // namespace lemi::synth

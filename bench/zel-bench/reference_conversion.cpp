/*
 * Converts each file to rows of seven floats and folds them into a checksum. A converter for the
 * kind passes its rows to BlockRows, which hands on blocks of at most 960 rows. At the end of a
 * file the remaining rows are flushed before the file is closed in the checksum, so no block spans
 * two files.
 */
#include "zel-bench/reference_conversion.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zel_bench {

namespace {

constexpr std::size_t channels = 7;
constexpr std::size_t block_samples = 960;

// Rows of one block, handed on when full and at the end of a file.
struct BlockRows {
    // Rows lie one after another, seven values each, so the size stays a multiple of channels and
    // a full block holds 960 * 7 = 6720 values.
    std::vector<float> values;
    SampleChecksum &checksum;

    void add(const std::array<float, channels> &row)
    {
        values.insert(values.end(), row.begin(), row.end());
        if (values.size() == block_samples * channels)
            flush();
    }
    void flush()
    {
        // Nothing is left at the end of a file without rows, or when the row count is a multiple
        // of 960 and add has just flushed.
        if (!values.empty())
            checksum.add_block(values.data(), channels, static_cast<std::int32_t>(values.size() / channels));
        values.clear();
    }
};

// LEMI-417 ------------------------------------------------------------------------------

constexpr std::size_t record_size = 512;

// Little-endian two's complement in three bytes: FF FF FF reads as 16777215, is at least 0x800000,
// and becomes 16777215 - 16777216 = -1.
std::int32_t signed24(const unsigned char *p)
{
    const std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
    return v >= 0x800000 ? v - 0x1000000 : v;
}

std::int32_t signed32(const unsigned char *p)
{
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
    // reach the sign bit of an int.
    const std::uint32_t v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

// The sample holds three 3-byte values at offsets 0, 3 and 6, then four 4-byte values at 9, 13, 17
// and 21. A raw 900000 in the first group becomes 9000, then 100. The two divisions stay separate
// because each rounds, and a single division by 9000 could differ in the last bit.
std::array<float, channels> lemi417_row(const unsigned char *sample, const std::array<float, 4> &factor)
{
    std::array<float, channels> row;
    for (std::size_t c = 0; c < 3; ++c)
        row[c] = (static_cast<float>(signed24(sample + 3 * c)) / 100.0f) / 90.0f;
    for (std::size_t j = 0; j < 4; ++j)
        row[3 + j] = (static_cast<float>(signed32(sample + 9 + 4 * j)) / 100000.0f) * factor[j];
    return row;
}

void convert_lemi417(const std::filesystem::path &path, BlockRows &block)
{
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, record_size> record;
    std::array<float, 4> factor{};
    // A read that gets fewer than 512 bytes fails the stream, so an incomplete record at the end
    // adds no rows.
    for (std::size_t r = 0; in.read(reinterpret_cast<char *>(record.data()), record_size); ++r) {
        // The factors come from the first record and hold for the whole file; a zero byte counts
        // as a factor of 1.
        if (r == 0)
            for (std::size_t j = 0; j < 4; ++j)
                factor[j] = record[28 + j] == 0 ? 1.0f : static_cast<float>(record[28 + j]);
        // 32 bytes of header and 16 samples of 30 bytes fill the 512-byte record exactly.
        for (std::size_t k = 0; k < 16; ++k)
            block.add(lemi417_row(record.data() + 32 + 30 * k, factor));
    }
}

// LEMI-424 ------------------------------------------------------------------------------

constexpr std::size_t longest_line = 512;

std::vector<std::string> fields_of(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The carriage return is gone before the cut, so it does not use up one of the 512 characters.
    line.resize(std::min(line.size(), longest_line));
    std::vector<std::string> fields;
    std::string field;
    // The added space closes the last field. Runs of separators give no empty fields: "1, 2"
    // yields "1" and "2".
    for (const char c : line + ' ') {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!field.empty())
                fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

// The whole text must be a number: "1.5x" is refused. value is written only on success, so a
// refused field leaves the earlier one in place.
bool read_real(const std::string &text, float &value)
{
    char *end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE)
        return false;
    value = v;
    return true;
}

// Only checks the text. A number too long for long is clamped by strtol and then fails the 16-bit
// range.
bool read_integer(const std::string &text)
{
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() + text.size() && v >= -32768 && v <= 32767;
}

// Fields 1 to 16; those a short line lacks keep the line before's. False on a bad field.
bool read_line(const std::vector<std::string> &fields, std::array<float, 16> &values)
{
    // The first six fields must be integers but are not stored; from the seventh on they are reals
    // kept at their own index. Fields after the sixteenth are ignored.
    for (std::size_t f = 0; f < std::min<std::size_t>(fields.size(), 16); ++f)
        if (f < 6 ? !read_integer(fields[f]) : !read_real(fields[f], values[f]))
            return false;
    return true;
}

std::array<float, channels> lemi424_row(const std::array<float, 16> &v, bool electric)
{
    std::array<float, channels> row{v[6] / 90.0f, v[7] / 90.0f, v[8] / 90.0f, 0, 0, 0, 0};
    for (std::size_t j = 0; j < 4 && electric; ++j)
        row[3 + j] = v[11 + j] / 1000.0f;
    return row;
}

void convert_lemi424(const std::filesystem::path &path, BlockRows &block)
{
    std::ifstream in(path, std::ios::binary);
    // Kept from line to line, which is how a short line takes over the values of the one before
    // it.
    std::array<float, 16> values{};
    std::string line;
    std::size_t first_fields = 0;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue; // a line without a used part is no sample
        const std::vector<std::string> fields = fields_of(line);
        // The first line with content decides for the file: under 11 fields it gives no rows, and
        // from 15 on the electric values at indexes 11 to 14 are used. Later lines may be shorter.
        if (first_fields == 0 && (first_fields = fields.size()) < 11)
            return;
        // A bad field ends the file here; the rows already added still count.
        if (!read_line(fields, values))
            return;
        block.add(lemi424_row(values, first_fields >= 15));
    }
}

} // namespace

SampleChecksum reference_checksum(const KindFiles &files)
{
    SampleChecksum checksum;
    for (const std::string &name : files.names) {
        BlockRows block{{}, checksum};
        if (files.text_lines)
            convert_lemi424(files.folder / name, block);
        else
            convert_lemi417(files.folder / name, block);
        // The flush must come before end_file, or the last rows would be counted after their file
        // was closed.
        block.flush();
        checksum.end_file();
    }
    return checksum;
}

} // namespace zel_bench

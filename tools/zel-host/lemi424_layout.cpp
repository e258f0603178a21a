#include "zel-host/lemi424_layout.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace zel_host {
namespace {

// The plug-in keeps the first 512 characters of a line.
constexpr std::size_t line_capacity = 512;
// E4 is the 15th field of a line.
constexpr int electric_fields_from = 15;

bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

bool holds_more_than_blanks(std::string_view line)
{
    return line.find_first_not_of(" \t\r") != std::string_view::npos;
}

// Fields are runs of characters other than blank, tab and comma.
int count_fields(std::string_view line)
{
    int fields = 0;
    bool in_field = false;
    for (const char c : line) {
        fields += !in_field && !is_separator(c) ? 1 : 0;
        in_field = !is_separator(c);
    }
    return fields;
}

// The next line without its LF, one CR before it dropped, cut to line_capacity; false at the end.
bool next_line(std::FILE *file, std::string &line)
{
    line.clear();
    int c = 0;
    while ((c = std::getc(file)) != EOF && c != '\n')
        if (line.size() <= line_capacity)
            line.push_back(static_cast<char>(c));
    if (c == EOF && line.empty())
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > line_capacity)
        line.resize(line_capacity);
    return true;
}

} // namespace

bool lemi424_has_electric_fields(const std::string &path)
{
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return true;
    std::string line;
    while (next_line(file.get(), line))
        if (holds_more_than_blanks(line))
            return count_fields(line) >= electric_fields_from;
    return true;
}

} // namespace zel_host

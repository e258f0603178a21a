#include "zel-host/lemi424_layout.h"

#include <cstdio>
#include <memory>

namespace zel_host {
namespace {

// The logger's lines are read as records of at most 512 characters.
constexpr int line_limit = 512;
constexpr int electric_fields_from = 15;

bool separator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// Fields are runs of characters other than blank, tab and comma; a line end of CR LF or LF
// ends the line.
int field_count(const char *line)
{
    int fields = 0;
    bool in_field = false;
    for (const char *c = line; *c != '\0' && *c != '\n' && *c != '\r'; ++c) {
        fields += !separator(*c) && !in_field;
        in_field = !separator(*c);
    }
    return fields;
}

} // namespace

bool lemi424_has_electric_fields(const std::string &path)
{
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    char line[line_limit + 1] = {};
    if (file == nullptr || std::fgets(line, sizeof line, file.get()) == nullptr)
        return true;
    return field_count(line) >= electric_fields_from;
}

} // namespace zel_host

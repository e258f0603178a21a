#include "zel-host/text_table.h"

#include <algorithm>

namespace zel_host {
namespace {

void append_cell(std::string &line, const std::string &text, std::size_t width, bool right, bool last)
{
    const std::string padding(width - std::min(width, text.size()), ' ');
    if (right)
        line += padding + text;
    else
        line += last ? text : text + padding;
}

std::string render_row(const std::vector<Column> &columns, const std::vector<std::size_t> &widths,
                       const std::vector<std::string> &cells)
{
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            line += "  ";
        append_cell(line, c < cells.size() ? cells[c] : std::string(), widths[c], columns[c].right_aligned,
                    c + 1 == columns.size());
    }
    // A row whose last cells are empty ends where its text ends.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

} // namespace

std::string render_table(const std::vector<Column> &columns, const std::vector<std::vector<std::string>> &rows)
{
    std::vector<std::size_t> widths;
    for (const Column &column : columns)
        widths.push_back(column.title.size());
    for (const auto &row : rows)
        for (std::size_t c = 0; c < columns.size() && c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    std::vector<std::string> titles;
    for (const Column &column : columns)
        titles.push_back(column.title);
    std::string table = render_row(columns, widths, titles);
    for (const auto &row : rows)
        table += render_row(columns, widths, row);
    return table;
}

} // namespace zel_host

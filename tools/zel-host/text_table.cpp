/*
 * Lays out text tables in two passes: the first asks for each row to find the column widths, the
 * second asks again and hands out finished lines. Memory thus holds one row at a time, unless the
 * caller keeps them all as render_table does. Widths count bytes, so columns line up for text of
 * one byte a character.
 */
#include "zel-host/text_table.h"

#include <algorithm>

namespace zel_host {
namespace {

void append_cell(std::string &line, const std::string &text, std::size_t width, bool right, bool last)
{
    // The min keeps the unsigned difference from wrapping when the text is wider than its column:
    // width 3 and 5 characters give no padding.
    const std::string padding(width - std::min(width, text.size()), ' ');
    if (right)
        line += padding + text;
    else
        line += last ? text : text + padding;
}

// Missing cells are left blank and surplus ones ignored. A row of blanks alone is erased whole, as
// npos + 1 is 0.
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

// Starts from the titles, so a table without rows still has room for them.
std::vector<std::size_t> widths_of(const std::vector<Column> &columns, std::size_t count, const TableRow &row)
{
    std::vector<std::size_t> widths;
    for (const Column &column : columns)
        widths.push_back(column.title.size());
    for (std::size_t k = 0; k < count; ++k) {
        const std::vector<std::string> cells = row(k);
        for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    }
    return widths;
}

std::vector<std::string> titles_of(const std::vector<Column> &columns)
{
    std::vector<std::string> titles;
    for (const Column &column : columns)
        titles.push_back(column.title);
    return titles;
}

} // namespace

std::string render_table(const std::vector<Column> &columns, const std::vector<std::vector<std::string>> &rows)
{
    std::string table;
    write_table(columns, rows.size(), [&](std::size_t k) { return rows[k]; },
                [&](const std::string &line) { table += line; });
    return table;
}

void write_table(const std::vector<Column> &columns, std::size_t count, const TableRow &row,
                 const std::function<void(const std::string &)> &write_line)
{
    // All widths must be known before the title line goes out.
    const std::vector<std::size_t> widths = widths_of(columns, count, row);
    write_line(render_row(columns, widths, titles_of(columns)));
    for (std::size_t k = 0; k < count; ++k)
        write_line(render_row(columns, widths, row(k)));
}

} // namespace zel_host

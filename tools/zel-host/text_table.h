// Plain-text tables with aligned columns, for a terminal or a log file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zel_host {

struct Column {
    std::string title;
    bool right_aligned = false; // numbers line up on their last digit
};

using TableRow = std::function<std::vector<std::string>(std::size_t)>;

// Two blanks between columns; no line ends in blanks.
std::string render_table(const std::vector<Column> &columns, const std::vector<std::vector<std::string>> &rows);

// The same for a table too large to hold: row(k) makes row k of count, once for the widths
// and once more for its line, and each line goes to write_line as it is made.
void write_table(const std::vector<Column> &columns, std::size_t count, const TableRow &row,
                 const std::function<void(const std::string &)> &write_line);

} // namespace zel_host

// Plain-text tables with aligned columns, for a terminal or a log file.
#pragma once

#include <string>
#include <vector>

namespace zel_host {

struct Column {
    std::string title;
    bool right_aligned = false; // numbers line up on their last digit
};

// Two blanks between columns; no line ends in blanks.
std::string render_table(const std::vector<Column> &columns, const std::vector<std::vector<std::string>> &rows);

} // namespace zel_host

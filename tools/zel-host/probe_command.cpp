/*
 * Probes each file through the plug-in and prints one table, with a reason for each file not
 * recognised. The exit status sums up the whole list.
 */
#include "common/civil_time.h"
#include "zel-host/commands.h"
#include "zel-host/file_check.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/text_table.h"
#include "zel_order/import_order.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

std::string kind_of(const std::string &name)
{
    // Judged from the name alone, and asked only for recognised files.
    return zel::reads_as_lemi424_text(name.c_str()) ? "LEMI-424 text" : "LEMI-417 binary";
}

} // namespace

int probe_command(const std::string &plugin_path, const std::vector<std::string> &files)
{
    const LoadedPlugin plugin(plugin_path);
    std::vector<std::vector<std::string>> rows;
    bool all_recognised = true;
    for (const std::string &file : files) {
        const ProbedFile probed = probe_file(plugin.exports(), file);
        // One unrecognised file settles the exit status, yet the loop goes on so that each file
        // gets its row.
        all_recognised = all_recognised && probed.recognised;
        // The unsigned cast reads a negative start as a time after January 2038: -2147483648
        // becomes 2147483648.
        if (probed.recognised)
            rows.push_back({file, "yes", probed.station, lemi::tools::iso8601(static_cast<std::uint32_t>(probed.start_seconds)),
                            kind_of(file)});
        else
            rows.push_back({file, "no", "-", "-", "-", why_not_read(file)});
    }
    fmt::print("{}", render_table({{"file"}, {"recognised"}, {"station"}, {"start"}, {"kind"}, {"why not"}}, rows));
    return all_recognised ? exit_success : exit_files_not_read;
}

} // namespace zel_host

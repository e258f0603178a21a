/*
 * Plans an import and runs it through the plug-in. The plan fixes the order and size of the files,
 * and run_import needs it together with the names it was made from. The host functions and the
 * message callback share one ImportState, which fills the log that is returned.
 */
#include "zel-host/import_run.h"

#include "common/import_request.h"
#include "zel-host/plugin_calls.h"
#include "zel_order/import_order.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

// An error counts as 0 bytes; the value file_size returns with an error is the largest one and
// would ruin the progress total.
std::uint64_t size_of(const std::string &path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

std::vector<PlannedFile> plan_import(const fs::path &dir, const std::vector<std::string> &names)
{
    std::vector<PlannedFile> planned;
    for (zel::ImportStep &step : zel::import_order(dir.string().c_str(), lemi::tools::name_pointers_of(names))) {
        // Read before the next line moves the path away.
        const std::uint64_t bytes = size_of(step.path);
        // name_index leads back to the name as given, since the steps come in the plug-in's order.
        planned.push_back({names[step.name_index], std::move(step.path), bytes, step.start_seconds});
    }
    return planned;
}

ImportLog run_import(const PluginExports &plugin, const fs::path &dir, const std::vector<std::string> &names,
                     std::vector<PlannedFile> plan, HostSetup host)
{
    ImportLog log;
    log.files_requested = static_cast<int>(names.size());
    log.files_planned = static_cast<int>(plan.size());
    ImportState state;
    state.log = &log;
    state.policy = host.policy;
    state.files_in_plugin_order = std::move(plan);
    state.on_file = std::move(host.on_file);
    state.on_samples = std::move(host.on_samples);
    state.outputs = host.outputs;
    state.station = std::move(host.station);

    install_host_table(plugin);
    int32_t host_value = 0;
    const lemi::tools::ImportRequest request(dir, names, &receive_message, &state, &host_value);
    // Declared after the state, so that it is released first and the host functions never act on a
    // destroyed state.
    const HostBinding binding(state);
    log.result = plugin.import(request.get());
    // Completes the last recording even if the plug-in never ended the import; the log must still
    // be in place for it.
    close_open_recording(state);
    if (log.begin_calls != 1 || log.end_calls != 1)
        log.warnings.push_back(fmt::format("the plug-in began the import {} times and ended it {} times; once each is "
                                           "expected",
                                           log.begin_calls, log.end_calls));
    return log;
}

} // namespace zel_host

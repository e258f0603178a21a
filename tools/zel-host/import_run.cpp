#include "zel-host/import_run.h"

#include "zel-host/plugin_calls.h"
#include "zel/import_order.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

std::uint64_t size_of(const std::string &path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

std::vector<const char *> name_pointers_of(const std::vector<std::string> &names)
{
    std::vector<const char *> pointers;
    pointers.reserve(names.size());
    for (const std::string &name : names)
        pointers.push_back(name.c_str());
    return pointers;
}

} // namespace

std::vector<PlannedFile> plan_import(const fs::path &dir, const std::vector<std::string> &names)
{
    std::vector<PlannedFile> planned;
    for (zel::ImportStep &step : zel::import_order(dir.string().c_str(), name_pointers_of(names))) {
        const std::uint64_t bytes = size_of(step.path);
        planned.push_back({names[step.name_index], std::move(step.path), bytes});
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
    const std::vector<const char *> name_pointers = name_pointers_of(names);
    const std::string base = dir.string();
    int32_t host_value = 0;
    IMPORT_REQUEST request{};
    request.base_directory = base.c_str();
    request.file_count = static_cast<int32_t>(name_pointers.size());
    request.file_names = name_pointers.data();
    request.message_callback = &receive_message;
    request.message_user_data = &state;
    request.import_value_out = &host_value;

    const HostBinding binding(state);
    log.result = plugin.import(&request);
    close_open_recording(state);
    if (log.begin_calls != 1 || log.end_calls != 1)
        log.warnings.push_back(fmt::format("the plug-in began the import {} times and ended it {} times; once each is "
                                           "expected",
                                           log.begin_calls, log.end_calls));
    return log;
}

} // namespace zel_host

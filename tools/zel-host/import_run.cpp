#include "zel-host/import_run.h"

#include "zel-host/host_error.h"
#include "zel-host/plugin_calls.h"
#include "zel/import_order.h"

#include <algorithm>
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

std::vector<std::string> files_to_import(const fs::path &dir, const std::vector<std::string> &named,
                                         const std::vector<FilterEntry> &filter)
{
    std::error_code error;
    if (!fs::is_directory(dir, error))
        throw HostError("no such folder: " + dir.string());
    if (!named.empty())
        return named;
    std::vector<std::string> names;
    // Whatever kind of file a fitting name belongs to is handed on, so that a directory or a
    // pipe among the logger files is reported rather than passed over in silence.
    for (const fs::directory_entry &entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (matches_filter(filter, name))
            names.push_back(name);
    }
    if (error)
        throw HostError("cannot list the folder " + dir.string() + ": " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<PlannedFile> plan_import(const fs::path &dir, const std::vector<std::string> &names)
{
    std::vector<PlannedFile> planned;
    for (zel::ImportStep &step : zel::import_order(dir.string().c_str(), name_pointers_of(names))) {
        const std::uint64_t bytes = size_of(step.path);
        planned.push_back({names[step.name_index], std::move(step.path), bytes, step.start_seconds});
    }
    return planned;
}

ImportLog run_import(const PluginExports &plugin, const fs::path &dir, const std::vector<std::string> &names,
                     std::vector<PlannedFile> plan, RecordingOutputs *outputs,
                     const HostPolicy &policy,
                     const std::function<void(const FileReport &, const ImportLog &)> &on_file)
{
    ImportLog log;
    log.files_requested = static_cast<int>(names.size());
    log.files_planned = static_cast<int>(plan.size());
    ImportState state;
    state.log = &log;
    state.policy = policy;
    state.files_in_plugin_order = std::move(plan);
    state.on_file = on_file;
    state.outputs = outputs;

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

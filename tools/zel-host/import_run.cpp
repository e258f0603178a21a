#include "zel-host/import_run.h"

#include "zel-host/host_error.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/plugin_order.h"

#include <algorithm>
#include <fmt/format.h>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

std::uint64_t size_of(const fs::path &path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

std::vector<PlannedFile> plan_files(const PluginExports &plugin, const fs::path &dir, const std::vector<std::string> &names)
{
    std::vector<ProbedFile> probed;
    for (const std::string &name : names)
        probed.push_back(probe_file(plugin, dir, name));
    std::vector<PlannedFile> planned;
    for (const std::size_t i : plugin_order(probed))
        planned.push_back({names[i], size_of(dir / names[i])});
    return planned;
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
    for (const fs::directory_entry &entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && matches_filter(filter, name))
            names.push_back(name);
    }
    if (error)
        throw HostError("cannot list the folder " + dir.string() + ": " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

ImportLog run_import(const PluginExports &plugin, const fs::path &dir, const std::vector<std::string> &names,
                     const HostPolicy &policy, const std::function<void(const FileReport &)> &on_file)
{
    ImportLog log;
    log.files_requested = static_cast<int>(names.size());
    ImportState state;
    state.log = &log;
    state.policy = policy;
    state.files_in_plugin_order = plan_files(plugin, dir, names);
    state.on_file = on_file;

    install_host_table(plugin);
    std::vector<const char *> name_pointers;
    for (const std::string &name : names)
        name_pointers.push_back(name.c_str());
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
    if (log.begin_calls != 1 || log.end_calls != 1)
        log.warnings.push_back(fmt::format("the plug-in began the import {} times and ended it {} times; once each is "
                                           "expected",
                                           log.begin_calls, log.end_calls));
    return log;
}

} // namespace zel_host

#include "windows/import_session.h"

#include "windows/recorded_probe.h"

namespace lemi::windows_host {

void run_session(const PluginExports &plugin, const ImportSession &session, host_record::Writer &record)
{
    for (const std::string &name : session.file_names)
        host_record::add_probe_of(plugin.probe, session.base_directory + "\\" + name, record);

    RecordingHost host(record, session.answers);
    record.add_init(plugin.init(ZEL_INTERFACE_VERSION, host.table(), ZEL_HOST_SLOTS_TAKEN));

    std::vector<const char *> names;
    for (const std::string &name : session.file_names)
        names.push_back(name.c_str());
    std::int32_t value = import_value_unset;
    IMPORT_REQUEST request{};
    request.base_directory = session.base_directory.c_str();
    request.file_count = static_cast<std::int32_t>(names.size());
    request.file_names = names.data();
    request.message_callback = session.with_callback ? host.message_callback() : nullptr;
    request.message_user_data = host.message_user_data();
    request.import_value_out = session.with_value_out ? &value : nullptr;

    host.restart_counters();
    const std::int32_t result = plugin.import(&request);
    record.add_outcome(result, session.with_value_out, value);
}

} // namespace lemi::windows_host

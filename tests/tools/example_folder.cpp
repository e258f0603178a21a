/*
 * Fills a temporary folder with the example recordings and two files that are none, and runs the
 * plug-in over it through a fake host. The host's call log is then split into one PluginRecording
 * for each header.
 */
#include "tools/example_folder.h"

#include "support/fake_host.h"

#include <algorithm>
#include <ctime>

namespace lemi::test {

ExampleFolder::ExampleFolder()
{
    for (const synth::LoggerFile &file : files)
        synth::write_recording_file(dir.path(), file);
    dir.write(unreadable_name, "0123456789");
    dir.write(foreign_name, "field notes: station 12 moved 5 m north\n");
}

std::vector<std::string> ExampleFolder::importable_names() const
{
    // foreign_name is left out because it lies outside the filter. The unreadable file stays in,
    // as its name fits.
    std::vector<std::string> names{unreadable_name};
    for (const synth::LoggerFile &file : files)
        names.push_back(file.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<PluginRecording> recordings_from_plugin(const ExampleFolder &folder)
{
    PluginLibrary plugin;
    FakeHost host(plugin.exports());
    host.init();
    ImportPlan request;
    request.base_directory = folder.dir.path().string();
    for (const std::string &name : folder.importable_names())
        request.file_names.emplace_back(name);
    host.import(request);
    std::vector<PluginRecording> recordings;
    for (const HostCall &call : host.calls()) {
        // A header opens a new recording and the sample blocks after it are appended to that one;
        // samples before any header are dropped.
        if (call.kind == CallKind::put_header)
            recordings.push_back({call.header, {}});
        else if (call.kind == CallKind::put_samples && !recordings.empty())
            recordings.back().values.insert(recordings.back().values.end(), call.values.begin(), call.values.end());
    }
    return recordings;
}

std::string utc_text(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r applies no time zone, so the text does not depend on the machine's settings.
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

} // namespace lemi::test

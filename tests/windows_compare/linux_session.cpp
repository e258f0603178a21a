/*
 * Probes every file, then initialises the host and imports all files in one request, appending
 * each step to one record. Tests compare that record byte for byte with the Windows host's, so the
 * order of the add calls is part of the result.
 */
#include "windows_compare/linux_session.h"

#include <string>

#include "support/fake_host.h"
#include "windows/host_record.h"
#include "windows/recorded_calls.h"
#include "windows/recorded_probe.h"

namespace lemi::test {

std::vector<std::uint8_t> linux_session_record(const Scenario &scenario, const std::filesystem::path &folder)
{
    const auto plugin = PluginLibrary::fresh_copy();
    host_record::Writer record;
    // Only the names are used here: a probe takes the joined path, while the import below takes
    // the folder and bare names separately.
    for (const FixtureFile &file : scenario.files)
        host_record::add_probe_of(plugin->exports().probe, (folder / file.name).string(), record);

    HostAnswers options;
    options.refuse_header_at = scenario.refuse_header_at;
    options.refuse_samples_at = scenario.refuse_samples_at;
    options.stop_at_message = scenario.stop_at_message;
    options.import_value = scenario.import_value;
    FakeHost host(plugin->exports(), options);
    record.add_init(host.init());

    ImportPlan plan;
    plan.base_directory = folder.string();
    for (const FixtureFile &file : scenario.files)
        plan.file_names.emplace_back(file.name);
    plan.with_callback = scenario.with_callback;
    plan.with_value_out = scenario.with_value_out;
    const ImportOutcome outcome = host.import(plan);
    host_record::add_calls(host.calls(), record);
    // The flag tells a missing value, written as false and 0, from a delivered 0.
    record.add_outcome(outcome.result, outcome.import_value.has_value(), outcome.import_value.value_or(0));
    return record.bytes();
}

} // namespace lemi::test

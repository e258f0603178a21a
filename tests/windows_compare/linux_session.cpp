/*
 * Probes the files, initialises the plug-in, imports the files through the fake host and turns
 * what happened into one byte record. The record holds the probes in file order, then the init
 * result, the host's calls in their stored order and the outcome. This order is part of the
 * result, because the bytes are compared with those of another session.
 */
#include "windows_compare/linux_session.h"

#include <string>

#include "support/fake_host.h"
#include "windows/host_record.h"
#include "windows/recorded_probe.h"

namespace lemi::test {

namespace {

void add_call(const HostCall &call, host_record::Writer &record)
{
    switch (call.kind) {
    case CallKind::begin_import:
        return record.add_begin_import();
    case CallKind::put_header:
        return record.add_put_header(call.header.data(), call.header.size(), call.name_buffer_blank,
                                     call.name, call.answer);
    case CallKind::put_samples:
        return record.add_put_samples(call.channel_count, call.sample_count, call.values.data(),
                                      call.values.size(), call.answer);
    case CallKind::end_import:
        return record.add_end_import();
    case CallKind::import_value:
        return record.add_import_value(call.answer);
    case CallKind::message:
        return record.add_message(call.file_index, call.text, call.user_data_matches, call.answer);
    case CallKind::unexpected_slot:
        return record.add_unexpected_slot();
    }
}

} // namespace

std::vector<std::uint8_t> linux_session_record(const Scenario &scenario, const std::filesystem::path &folder)
{
    const auto plugin = PluginLibrary::fresh_copy();
    host_record::Writer record;
    // Probing gets each file's full path, whereas the import below gets the folder and the bare
    // names separately.
    for (const FixtureFile &file : scenario.files)
        host_record::add_probe_of(plugin->exports().probe, (folder / file.name).string(), record);

    FakeHostOptions options;
    options.refuse_header_at = scenario.refuse_header_at;
    options.refuse_samples_at = scenario.refuse_samples_at;
    options.stop_at_message = scenario.stop_at_message;
    options.import_value = scenario.import_value;
    FakeHost host(plugin->exports(), options);
    // The init result is only recorded; the import runs whatever it is.
    record.add_init(host.init());

    ImportPlan plan;
    plan.base_directory = folder.string();
    for (const FixtureFile &file : scenario.files)
        plan.file_names.emplace_back(file.name);
    plan.with_callback = scenario.with_callback;
    plan.with_value_out = scenario.with_value_out;
    const ImportOutcome outcome = host.import(plan);
    // The fake host has gathered its calls by now, so they are written after the import returns.
    for (const HostCall &call : host.calls())
        add_call(call, record);
    // The has_value flag tells a missing import value from a delivered 0, as both are written with
    // the number 0.
    record.add_outcome(outcome.result, outcome.import_value.has_value(), outcome.import_value.value_or(0));
    return record.bytes();
}

} // namespace lemi::test

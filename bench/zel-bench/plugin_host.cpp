/*
 * Plays the host to a loaded plug-in, counting its calls and folding its samples instead of
 * storing them. The constructor hands over a table of callbacks; each import then points one
 * global at a record on its own stack, runs the plug-in, and reads the totals once it returns. The
 * callbacks reach that record only through the global, so they may run only while an import is in
 * progress, and only one import may run in the process at a time.
 */
#include "zel-bench/plugin_host.h"

#include <array>
#include <stdexcept>

#include "common/host_slots.h"
#include "common/import_request.h"

#include "zel-bench/sample_checksum.h"

namespace zel_bench {

namespace {

// The import in progress; the host functions have no user data to find it by.
struct ActiveImport {
    SampleChecksum checksum;
    ImportTally tally;
};
ActiveImport *active = nullptr;

extern "C" {

int32_t begin_import() noexcept
{
    ++active->tally.host_calls;
    return 0;
}

int32_t put_header(const uint8_t *, char *) noexcept
{
    ++active->tally.host_calls;
    ++active->tally.headers;
    return 0;
}

// The block holds channel_count * sample_count floats. It is folded before the call returns, so no
// pointer into the plug-in's memory is kept.
int32_t put_samples(const float *rows, int32_t channel_count, int32_t sample_count) noexcept
{
    ++active->tally.host_calls;
    active->checksum.add_block(rows, channel_count, sample_count);
    return 0;
}

int32_t end_import() noexcept
{
    ++active->tally.host_calls;
    return 0;
}

int32_t import_value() noexcept
{
    ++active->tally.host_calls;
    return 0;
}

// One status per file, after its last block: the blocks since the last status are its own.
int32_t file_done(int32_t, const char *, void *) noexcept
{
    ++active->tally.host_calls;
    ++active->tally.files_reported;
    active->checksum.end_file();
    return 0;
}

} // extern "C"

std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> host_table()
{
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> table{};
    lemi::tools::fill_host_table(table, {&begin_import, &put_header, &put_samples, &end_import, &import_value});
    return table;
}

} // namespace

PluginHost::PluginHost(const lemi::tools::PluginExports &plugin) : plugin_(plugin)
{
    const auto table = host_table();
    // Any status but 0 is a refusal. As the constructor then throws, the destructor does not run
    // and shutdown is not called.
    if (plugin_.init(ZEL_INTERFACE_VERSION, table.data(), static_cast<int32_t>(table.size())) != 0)
        throw std::runtime_error("the plug-in refused the host table");
}

ImportTally PluginHost::import(const std::filesystem::path &folder, const std::vector<std::string> &names)
{
    int32_t value = 0;
    const lemi::tools::ImportRequest request(folder, names, &file_done, nullptr, &value);
    ActiveImport import;
    active = &import;
    import.tally.result = plugin_.import(request.get());
    // The record lives on this stack frame, so the global must not keep pointing at it. The total
    // holds only files closed by file_done, whereas the sample count includes every block
    // delivered.
    active = nullptr;
    import.tally.checksum = import.checksum.total();
    import.tally.samples = import.checksum.samples();
    return import.tally;
}

} // namespace zel_bench

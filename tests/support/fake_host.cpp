/*
 * Stands in for the host application: plain functions in a table lead from the plug-in back to the
 * one live FakeHost, which records each call and answers it from its options. init hands over the
 * table that later imports call through. An import restarts the counters, so refusals and stops
 * are counted per import, whereas the recorded calls pile up until clear_calls. The library
 * wrapper and the guarded table own their resources and release them on destruction.
 */
#include "support/fake_host.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "common/host_slots.h"
#include "support/bounded_text.h"
#include "support/temp_dir.h"

namespace lemi::test {

namespace {

FakeHost *active_host = nullptr;

// Called from inside the plug-in, so a missing host cannot be reported by an exception.
FakeHost &host()
{
    if (active_host == nullptr) {
        std::fputs("the plug-in called a host function with no FakeHost alive\n", stderr);
        std::abort();
    }
    return *active_host;
}

// The table number is a template argument because the slots receive no user data: each
// instantiation is a separate function that knows its table at compile time.
template <int Table> std::int32_t ZEL_CDECL begin_import_slot() { return host().on_begin_import(Table); }

template <int Table> std::int32_t ZEL_CDECL put_header_slot(const std::uint8_t *header, char *name)
{
    return host().on_put_header(Table, header, name);
}

template <int Table>
std::int32_t ZEL_CDECL put_samples_slot(const float *rows, std::int32_t channel_count,
                                        std::int32_t sample_count)
{
    return host().on_put_samples(Table, rows, channel_count, sample_count);
}

template <int Table> std::int32_t ZEL_CDECL end_import_slot() { return host().on_end_import(Table); }

template <int Table> std::int32_t ZEL_CDECL import_value_slot() { return host().on_import_value(Table); }

template <int Table> void ZEL_CDECL unexpected_slot() { host().on_unexpected_slot(Table); }

std::int32_t ZEL_CDECL message_callback(std::int32_t file_index, const char *text, void *user_data)
{
    return host().on_message(file_index, text, user_data);
}

// The message callback's user data: any address the plug-in must hand back unchanged.
char message_user_data_token;

template <int Table>
constexpr lemi::tools::HostFunctions table_functions{.begin_import = &begin_import_slot<Table>,
                                                     .put_header = &put_header_slot<Table>,
                                                     .put_samples = &put_samples_slot<Table>,
                                                     .end_import = &end_import_slot<Table>,
                                                     .import_value = &import_value_slot<Table>,
                                                     .other_slots = &unexpected_slot<Table>};

} // namespace

PluginLibrary::PluginLibrary(const std::string &path) : PluginLibrary(path, nullptr) {}

// Members are destroyed in reverse order of declaration, so copy_folder_ must stay declared before
// library_ for the library to be closed first.
PluginLibrary::PluginLibrary(const std::string &path, std::unique_ptr<TempDir> copy_folder)
    : copy_folder_(std::move(copy_folder)), library_(path)
{
}

std::unique_ptr<PluginLibrary> PluginLibrary::fresh_copy(const std::string &path)
{
    auto folder = std::make_unique<TempDir>();
    const std::filesystem::path copy = folder->path() / std::filesystem::path(path).filename();
    std::filesystem::copy_file(path, copy);
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(copy.string(), std::move(folder)));
}

// Defined here, where TempDir is complete, as the unique_ptr to it needs the full type to delete
// it.
PluginLibrary::~PluginLibrary() = default;

std::vector<ZEL_HOST_FN> host_table(int size, int table, const std::set<int> &null_slots)
{
    std::vector<ZEL_HOST_FN> slots;
    const lemi::tools::HostFunctions &functions = table == 0 ? table_functions<0> : table_functions<1>;
    // Slots are numbered from 1, so slot n lands at index n - 1: the import value, slot 9, is
    // slots[8].
    for (int slot = 1; slot <= size; ++slot)
        slots.push_back(null_slots.count(slot) != 0 ? nullptr : lemi::tools::slot_function(functions, slot));
    return slots;
}

GuardedTable::GuardedTable(std::span<const ZEL_HOST_FN> slots)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = slots.size_bytes();
    // Adding one gives even an empty table a data page. With 8-byte pointers and 4096-byte pages,
    // 19 slots are 152 bytes and take one data page plus the guard; a size that is an exact
    // multiple of the page gets one page more than it fills.
    const std::size_t data_pages = bytes / page + 1;
    mapping_size_ = (data_pages + 1) * page;
    mapping_ = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED)
        throw std::runtime_error("cannot map a guarded table");
    auto *base = static_cast<std::uint8_t *>(mapping_);
    std::uint8_t *guard = base + data_pages * page;
    if (mprotect(guard, page, PROT_NONE) != 0) {
        // The destructor does not run when a constructor throws, so the mapping is released by
        // hand.
        munmap(mapping_, mapping_size_);
        throw std::runtime_error("cannot protect the guard page");
    }
    // Counting back from the guard puts the last slot flush against it. In the example the table
    // starts at byte 3944, still aligned, since the guard is page-aligned and bytes is a multiple
    // of the pointer size.
    auto *first = reinterpret_cast<ZEL_HOST_FN *>(guard - bytes);
    std::copy(slots.begin(), slots.end(), first);
    first_ = first;
}

GuardedTable::~GuardedTable() { munmap(mapping_, mapping_size_); }

FakeHost::FakeHost(const PluginExports &plugin, FakeHostOptions options)
    : plugin_(plugin), options_(std::move(options))
{
    // Throwing before the assignment leaves the first host active, and this object's destructor,
    // which would clear the pointer, does not run.
    if (active_host != nullptr)
        throw std::logic_error("only one FakeHost may exist at a time");
    active_host = this;
}

FakeHost::~FakeHost() { active_host = nullptr; }

std::int32_t FakeHost::init(int size, std::int32_t version, int table, const std::set<int> &null_slots)
{
    // Tables are added and never replaced. When tables_ grows, the inner vectors move along with
    // their buffers, so data() pointers given out earlier remain valid.
    tables_.push_back(host_table(size, table, null_slots));
    return plugin_.init(version, tables_.back().data(), size);
}

void FakeHost::restart_counters()
{
    headers_ = 0;
    sample_blocks_ = 0;
    messages_ = 0;
}

std::int32_t FakeHost::import_request(const IMPORT_REQUEST *request)
{
    restart_counters();
    return plugin_.import(request);
}

ImportOutcome FakeHost::import(const ImportPlan &plan)
{
    std::vector<const char *> names;
    for (const auto &name : plan.file_names)
        names.push_back(name ? name->c_str() : nullptr);
    std::int32_t value = import_value_unset;

    IMPORT_REQUEST request{};
    request.base_directory = plan.base_directory ? plan.base_directory->c_str() : nullptr;
    // A count set in the plan is passed as it is, even if it differs from the number of names.
    request.file_count = plan.file_count.value_or(static_cast<std::int32_t>(names.size()));
    request.file_names = plan.null_file_names ? nullptr : names.data();
    request.message_callback = plan.with_callback ? &message_callback : nullptr;
    request.message_user_data = &message_user_data_token;
    request.import_value_out = plan.with_value_out ? &value : nullptr;
    const IMPORT_REQUEST before = request;

    ImportOutcome outcome;
    outcome.result = import_request(&request);
    outcome.request_unchanged = std::memcmp(&before, &request, sizeof request) == 0;
    if (plan.with_value_out)
        outcome.import_value = value;
    return outcome;
}

std::vector<HostCall> FakeHost::calls_of(CallKind kind) const
{
    std::vector<HostCall> selected;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(selected),
                 [kind](const HostCall &call) { return call.kind == kind; });
    return selected;
}

std::int32_t FakeHost::on_begin_import(int table)
{
    calls_.push_back({.kind = CallKind::begin_import, .table = table});
    return 0;
}

std::int32_t FakeHost::on_put_header(int table, const std::uint8_t *header, char *name)
{
    // Counted before the comparison below, so the first header is number 1 and a refuse_header_at
    // of 0 never matches.
    ++headers_;
    HostCall call{.kind = CallKind::put_header, .table = table};
    call.header.assign(header, header + ZEL_HEADER_BLOCK_SIZE);
    // Has to be read before the name is copied in, which overwrites the blanks.
    call.name_buffer_blank = std::all_of(name, name + ZEL_RECORDING_NAME_SIZE, [](char c) { return c == ' '; });
    call.name = options_.recording_name ? options_.recording_name(headers_, header)
                                        : "Recording " + std::to_string(headers_);
    // A longer name is cut to the buffer's size, and one of exactly that size fills it with no
    // blank left. A refused header gets its name written all the same.
    call.name.resize(std::min<std::size_t>(call.name.size(), ZEL_RECORDING_NAME_SIZE));
    std::copy(call.name.begin(), call.name.end(), name);
    call.answer = headers_ == options_.refuse_header_at ? options_.refusal : 0;
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

std::int32_t FakeHost::on_put_samples(int table, const float *rows, std::int32_t channel_count,
                                      std::int32_t sample_count)
{
    ++sample_blocks_;
    HostCall call{.kind = CallKind::put_samples, .table = table};
    call.channel_count = channel_count;
    call.sample_count = sample_count;
    // The cast widens the product before it is formed, so large counts do not overflow 32 bits;
    // rows is not read when either count is zero or negative.
    if (options_.keep_sample_values && channel_count > 0 && sample_count > 0)
        call.values.assign(rows, rows + static_cast<std::ptrdiff_t>(channel_count) * sample_count);
    call.answer = sample_blocks_ == options_.refuse_samples_at ? options_.refusal : 0;
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

std::int32_t FakeHost::on_end_import(int table)
{
    calls_.push_back({.kind = CallKind::end_import, .table = table});
    return 0;
}

std::int32_t FakeHost::on_import_value(int table)
{
    calls_.push_back({.kind = CallKind::import_value, .table = table, .answer = options_.import_value});
    return options_.import_value;
}

std::int32_t FakeHost::on_message(std::int32_t file_index, const char *text, void *user_data)
{
    ++messages_;
    HostCall call{.kind = CallKind::message};
    call.file_index = file_index;
    // The text is copied, so the record does not depend on the plug-in's buffer after the callback
    // returns.
    call.text = bounded_text(text, ZEL_RECORDING_NAME_SIZE);
    call.user_data_matches = user_data == &message_user_data_token;
    call.answer = messages_ == options_.stop_at_message ? options_.refusal : 0;
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

void FakeHost::on_unexpected_slot(int table)
{
    // Only recorded, with no answer to give: a test finds the call by its kind in calls().
    calls_.push_back({.kind = CallKind::unexpected_slot, .table = table});
}

} // namespace lemi::test

/*
 * Plays the host's side of the plug-in interface: loads the library, hands it function tables and
 * sends it import requests. FakeHost::init builds and keeps a table, import turns an ImportPlan
 * into a request, and import_request makes the call after restarting the recorder's counters. What
 * the plug-in calls back lands in recorder_. GuardedTable stands apart, for tests that pass a
 * table of their own.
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

#include "support/temp_dir.h"

namespace lemi::test {

PluginLibrary::PluginLibrary(const std::string &path) : PluginLibrary(path, nullptr) {}

PluginLibrary::PluginLibrary(const std::string &path, std::unique_ptr<TempDir> copy_folder)
    : copy_folder_(std::move(copy_folder)), library_(path)
{
}

std::unique_ptr<PluginLibrary> PluginLibrary::fresh_copy(const std::string &path)
{
    // The copy needs a path of its own, since loading the same path again would share the instance
    // already loaded.
    auto folder = std::make_unique<TempDir>();
    const std::filesystem::path copy = folder->path() / std::filesystem::path(path).filename();
    std::filesystem::copy_file(path, copy);
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(copy.string(), std::move(folder)));
}

// Defined here because the header only declares TempDir, and destroying copy_folder_ needs the
// complete type.
PluginLibrary::~PluginLibrary() = default;

GuardedTable::GuardedTable(std::span<const ZEL_HOST_FN> slots)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = slots.size_bytes();
    // Whole pages for the table, plus the guard page after them. With 4096-byte pages and 8-byte
    // slots, 19 slots take 152 bytes: one data page, a mapping of 8192, and a table starting at
    // 3944. A table that fills its pages exactly gets a spare one in front.
    const std::size_t data_pages = bytes / page + 1;
    mapping_size_ = (data_pages + 1) * page;
    mapping_ = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED)
        throw std::runtime_error("cannot map a guarded table");
    auto *base = static_cast<std::uint8_t *>(mapping_);
    std::uint8_t *guard = base + data_pages * page;
    if (mprotect(guard, page, PROT_NONE) != 0) {
        // The destructor does not run when the constructor throws, so the mapping is released
        // here.
        munmap(mapping_, mapping_size_);
        throw std::runtime_error("cannot protect the guard page");
    }
    auto *first = reinterpret_cast<ZEL_HOST_FN *>(guard - bytes);
    std::copy(slots.begin(), slots.end(), first);
    first_ = first;
}

GuardedTable::~GuardedTable() { munmap(mapping_, mapping_size_); }

FakeHost::FakeHost(const PluginExports &plugin, HostAnswers options)
    : plugin_(plugin), recorder_(std::move(options))
{
}

std::int32_t FakeHost::init(int size, std::int32_t version, int table, const std::set<int> &null_slots)
{
    // Each call adds a table and keeps the earlier ones. When tables_ grows, the inner vectors are
    // moved and their elements stay in place, so pointers handed out before remain valid.
    tables_.push_back(host_table(size, table, null_slots));
    return plugin_.init(version, tables_.back().data(), size);
}

std::int32_t FakeHost::import_request(const IMPORT_REQUEST *request)
{
    recorder_.restart_counters();
    return plugin_.import(request);
}

ImportOutcome FakeHost::import(const ImportPlan &plan)
{
    std::vector<const char *> names;
    // The pointers refer to the plan's own strings, so the plan must stay unchanged during the
    // call.
    for (const auto &name : plan.file_names)
        names.push_back(name ? name->c_str() : nullptr);
    std::int32_t value = import_value_unset;

    IMPORT_REQUEST request{};
    request.base_directory = plan.base_directory ? plan.base_directory->c_str() : nullptr;
    // An explicit file_count may disagree with the number of names, which lets a test pass a count
    // that does not match the array.
    request.file_count = plan.file_count.value_or(static_cast<std::int32_t>(names.size()));
    request.file_names = plan.null_file_names ? nullptr : names.data();
    request.message_callback = plan.with_callback ? recording_message_callback() : nullptr;
    request.message_user_data = recording_message_user_data();
    request.import_value_out = plan.with_value_out ? &value : nullptr;
    // Copied once every field is set. The later comparison covers the record's own bytes, not the
    // texts or the value it points to, so writing through import_value_out does not count as a
    // change.
    const IMPORT_REQUEST before = request;

    ImportOutcome outcome;
    outcome.result = import_request(&request);
    outcome.request_unchanged = std::memcmp(&before, &request, sizeof request) == 0;
    if (plan.with_value_out)
        outcome.import_value = value;
    return outcome;
}

} // namespace lemi::test

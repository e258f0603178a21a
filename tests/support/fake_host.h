// A host for the plug-in in tests: it loads the built ZEL.In.Lemi library with dlopen, calls its
// five exports the way a host application does, hands it host function tables of any size,
// and records every call the plug-in makes back into it, in order.
//
// Typical use:
//
//     PluginLibrary plugin;                       // ZEL_PLUGIN_PATH, shared within the process
//     FakeHost host(plugin.exports());
//     ASSERT_EQ(host.init(), 0);                  // ZEL_Init(1, table of 19 slots, 19)
//     ImportPlan plan;
//     plan.base_directory = folder;
//     plan.file_names = {"L12_0723.b01", "201507230000.txt"};
//     const ImportOutcome outcome = host.import(plan);
//     for (const HostCall &call : host.calls()) ...
//
// The plug-in's host functions take no user data, so the calls reach the host through one
// process-wide pointer: at most one FakeHost exists at a time. Everything runs on the calling
// thread, as the plug-in requires.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "zel/plugin_api.h"
#include "common/plugin_library.h"
#include "support/recording_host.h"

namespace lemi::test {

class TempDir;

using lemi::tools::PluginExports;

// One loaded plug-in library. Loading the same path twice shares one instance, and so its
// state, within the process; fresh_copy() loads a private copy of the file instead, whose state
// is that of a library just loaded (no ZEL_Init yet). Throws when the library or one of the
// five exports cannot be found.
class PluginLibrary {
  public:
    explicit PluginLibrary(const std::string &path = ZEL_PLUGIN_PATH);
    static std::unique_ptr<PluginLibrary> fresh_copy(const std::string &path = ZEL_PLUGIN_PATH);
    ~PluginLibrary();

    const PluginExports &exports() const { return library_.exports(); }

  private:
    PluginLibrary(const std::string &path, std::unique_ptr<TempDir> copy_folder);

    std::unique_ptr<TempDir> copy_folder_; // holds a private copy; removed after the library is closed
    lemi::tools::PluginLibrary library_;
};

// A copy of a table placed directly in front of an unreadable page: reading one element past
// its end faults, so a test proves that the plug-in reads no more of a table than it takes.
class GuardedTable {
  public:
    explicit GuardedTable(std::span<const ZEL_HOST_FN> slots);
    GuardedTable(const GuardedTable &) = delete;
    GuardedTable &operator=(const GuardedTable &) = delete;
    ~GuardedTable();

    const ZEL_HOST_FN *data() const { return first_; }

  private:
    void *mapping_ = nullptr;
    std::size_t mapping_size_ = 0;
    const ZEL_HOST_FN *first_ = nullptr;
};

// What ZEL_Import is given. Unset optionals become null pointers.
struct ImportPlan {
    std::optional<std::string> base_directory{};
    std::vector<std::optional<std::string>> file_names{};
    bool null_file_names = false;          // pass a null file_names array
    std::optional<std::int32_t> file_count{}; // unset: the number of file_names
    bool with_callback = true;
    bool with_value_out = true;
};

struct ImportOutcome {
    std::int32_t result = -1;
    // The value found through import_value_out after the call (it is preset to
    // import_value_unset); unset when no import_value_out was passed.
    std::optional<std::int32_t> import_value{};
    bool request_unchanged = false; // the IMPORT_REQUEST bytes are as the host built them
};

constexpr std::int32_t import_value_unset = -123456;

class FakeHost {
  public:
    explicit FakeHost(const PluginExports &plugin, HostAnswers options = {});

    // ZEL_Init(version, host_table(size, table, null_slots), size). The table stays alive as
    // long as this host, since the plug-in keeps using the pointers it copied.
    std::int32_t init(int size = ZEL_HOST_SLOTS_TAKEN, std::int32_t version = ZEL_INTERFACE_VERSION,
                      int table = 0, const std::set<int> &null_slots = {});

    // ZEL_Import of a request built from plan; the call counters of the options restart.
    ImportOutcome import(const ImportPlan &plan);
    // ZEL_Import of a request the caller built; the counters restart as well.
    std::int32_t import_request(const IMPORT_REQUEST *request);

    HostAnswers &options() { return recorder_.answers(); }
    const PluginExports &plugin() const { return plugin_; }
    const std::vector<HostCall> &calls() const { return recorder_.calls(); }
    std::vector<HostCall> calls_of(CallKind kind) const { return recorder_.calls_of(kind); }
    void clear_calls() { recorder_.clear_calls(); }

  private:
    PluginExports plugin_;
    RecordingHost recorder_;
    std::vector<std::vector<ZEL_HOST_FN>> tables_;
};

} // namespace lemi::test

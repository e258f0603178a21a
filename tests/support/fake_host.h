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

enum class CallKind {
    begin_import,   // slot 1
    put_header,     // slot 2
    put_samples,    // slot 3
    end_import,     // slot 7
    import_value,   // slot 9
    message,        // the request's message callback
    unexpected_slot // any other slot: the plug-in must never call one
};

struct HostCall {
    CallKind kind = CallKind::begin_import;
    int table = 0;          // the table (see host_table) whose slot was called; 0 for messages
    std::int32_t answer = 0; // what the host returned to the plug-in

    // put_header
    std::vector<std::uint8_t> header{}; // all 2048 bytes
    bool name_buffer_blank = false;   // the 512-byte name buffer held only blanks on entry
    std::string name{};               // what the host wrote at the start of the name buffer

    // put_samples
    std::int32_t channel_count = 0;
    std::int32_t sample_count = 0;
    std::vector<float> values{}; // channel_count x sample_count values, sample-major, when kept

    // message
    std::int32_t file_index = 0;
    std::string text{};             // the zero-terminated text, at most 512 bytes read
    bool user_data_matches = false; // the callback got the request's message_user_data
};

struct FakeHostOptions {
    // Refuse (see refusal) the Nth call of put_header / put_samples within one import,
    // counted from 1; 0 refuses none. Every other call is accepted.
    int refuse_header_at = 0;
    int refuse_samples_at = 0;
    // Stop at the Nth message of one import; 0 never stops.
    int stop_at_message = 0;
    // What a refusal or a stop answers: the plug-in must take any non-zero answer for one.
    std::int32_t refusal = 1;
    // What slot 9 (host_import_value) returns.
    std::int32_t import_value = 4711;
    // Keep the values of every sample block (a day of data is 2.4 MB); off keeps the counts.
    bool keep_sample_values = true;
    // The name written into the recording-name buffer for the Nth header of an import, without
    // terminator (the rest of the buffer stays as the plug-in left it). Unset: "Recording N".
    std::function<std::string(int header_number, const std::uint8_t *header)> recording_name{};
};

// A host function table of `size` slots. Slots 1, 2, 3, 7 and 9 are the fake host's functions;
// every other slot is a function that records an unexpected call. Calls through this table
// carry `table` (0 or 1) in HostCall::table, so that a replaced table can be told from the
// first. Slots listed in null_slots (numbers from 1) are null.
std::vector<ZEL_HOST_FN> host_table(int size, int table = 0, const std::set<int> &null_slots = {});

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
    explicit FakeHost(const PluginExports &plugin, FakeHostOptions options = {});
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;
    ~FakeHost();

    // ZEL_Init(version, host_table(size, table, null_slots), size). The table stays alive as
    // long as this host, since the plug-in keeps using the pointers it copied.
    std::int32_t init(int size = ZEL_HOST_SLOTS_TAKEN, std::int32_t version = ZEL_INTERFACE_VERSION,
                      int table = 0, const std::set<int> &null_slots = {});

    // ZEL_Import of a request built from plan; the call counters of the options restart.
    ImportOutcome import(const ImportPlan &plan);
    // ZEL_Import of a request the caller built; the counters restart as well.
    std::int32_t import_request(const IMPORT_REQUEST *request);

    FakeHostOptions &options() { return options_; }
    const PluginExports &plugin() const { return plugin_; }
    const std::vector<HostCall> &calls() const { return calls_; }
    std::vector<HostCall> calls_of(CallKind kind) const;
    void clear_calls() { calls_.clear(); }

    // The recording hooks behind the table's functions and the message callback.
    std::int32_t on_begin_import(int table);
    std::int32_t on_put_header(int table, const std::uint8_t *header, char *name);
    std::int32_t on_put_samples(int table, const float *rows, std::int32_t channel_count,
                                std::int32_t sample_count);
    std::int32_t on_end_import(int table);
    std::int32_t on_import_value(int table);
    std::int32_t on_message(std::int32_t file_index, const char *text, void *user_data);
    void on_unexpected_slot(int table);

  private:
    void restart_counters();

    PluginExports plugin_;
    FakeHostOptions options_;
    std::vector<HostCall> calls_;
    std::vector<std::vector<ZEL_HOST_FN>> tables_;
    int headers_ = 0;
    int sample_blocks_ = 0;
    int messages_ = 0;
};

} // namespace lemi::test

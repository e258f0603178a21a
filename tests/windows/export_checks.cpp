/*
 * Takes one plug-in DLL through a probe, ZEL_Init, ZEL_GetInfo, an import of no files and
 * ZEL_Shutdown, and tells whether each step went as expected. One Checks object passes through all
 * the steps and gathers their failures, so a run goes on after a failed check; only a library with
 * a loading problem ends it early. The calls go through invoke_stdcall, which gives the arguments
 * left on the stack beside the result. The accepted ZEL_Init comes before the import, whose calls
 * into the host table are then read back from the RecordingHost.
 */
#include "windows/export_checks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "windows/plugin_library.h"
#include "support/recording_host.h"
#include "windows/stdcall_invoke.h"

namespace lemi::windows_host {

namespace {

// The first failure sets passed_ to false and nothing sets it back, so one look at the end covers
// every step.
class Checks {
  public:
    void expect(bool condition, const std::string &what)
    {
        if (!condition) {
            std::fprintf(stderr, "FAILED: %s\n", what.c_str());
            passed_ = false;
        }
    }

    // Calls one export, checks that it removed its arguments, and gives its result.
    std::uint32_t call(const char *what, const void *function, std::initializer_list<std::uint32_t> arguments)
    {
        // A callee that left its arguments to the caller would show here: for the three 4-byte
        // arguments of ZEL_Init, 12 bytes left instead of 0.
        const StdcallResult result = invoke_stdcall(function, arguments);
        expect(result.bytes_left == 0, std::string(what) + " left " + std::to_string(result.bytes_left) +
                                           " bytes of arguments on the stack");
        return result.value;
    }

    void expect_call(const char *what, const void *function, std::initializer_list<std::uint32_t> arguments,
                     std::uint32_t expected)
    {
        const std::uint32_t value = call(what, function, arguments);
        expect(value == expected, std::string(what) + " returned " + std::to_string(value) + ", expected " +
                                      std::to_string(expected));
    }

    bool passed() const { return passed_; }

  private:
    bool passed_ = true;
};

bool text_is(const char *text, const char *expected)
{
    // A null text counts as a mismatch, since strcmp must not be given one.
    return text != nullptr && std::strcmp(text, expected) == 0;
}

void check_info(Checks &checks, const PluginExports &plugin)
{
    // Room beyond the record shows whether the plug-in wrote past its 32 bytes.
    std::array<std::uint8_t, sizeof(PLUGIN_INFO) + 8> room;
    room.fill(0xAA);
    checks.expect_call("ZEL_GetInfo", reinterpret_cast<const void *>(plugin.get_info),
                       {argument(room.data())}, 0);
    PLUGIN_INFO info;
    // Copied out rather than cast, because a byte array need not have the alignment of
    // PLUGIN_INFO.
    std::memcpy(&info, room.data(), sizeof info);
    checks.expect(info.record_size == 32 && info.interface_version == 1, "PLUGIN_INFO size and version");
    checks.expect(text_is(info.short_name, "Lemi") && text_is(info.long_name, "Lemi-424") &&
                      text_is(info.format_name, "Lemi-424"),
                  "PLUGIN_INFO names");
    // This compares addresses, not letters: both texts read "Lemi-424", yet each field must point
    // to its own copy.
    checks.expect(info.long_name != info.format_name, "long_name and format_name are distinct texts");
    checks.expect(text_is(info.file_filter, "LEMI417 Binary files(L*_*.b?\?)|L*_*.b?\?|"
                                            "LEMI424 Text files(2*.txt)|2?????????\?\?.txt|"),
                  "PLUGIN_INFO file filter");
    checks.expect(info.plugin_flags == 112 && info.reserved == 0, "PLUGIN_INFO flags and reserved field");
    checks.expect(
        std::all_of(room.begin() + sizeof info, room.end(), [](std::uint8_t b) { return b == 0xAA; }),
        "ZEL_GetInfo writes 32 bytes only");
}

void check_empty_import(Checks &checks, const PluginExports &plugin, test::RecordingHost &host)
{
    std::int32_t value = 0;
    // Zeroed, the request has no folder, no names and a file count of 0.
    IMPORT_REQUEST request{};
    request.message_callback = test::recording_message_callback();
    request.message_user_data = test::recording_message_user_data();
    request.import_value_out = &value;
    checks.expect_call("ZEL_Import", reinterpret_cast<const void *>(plugin.import), {argument(&request)}, 0);
    std::vector<test::CallKind> kinds;
    for (const test::HostCall &call : host.calls())
        kinds.push_back(call.kind);
    // Whole lists are compared, so an extra, missing or reordered call fails, a message included.
    checks.expect(kinds == std::vector<test::CallKind>{test::CallKind::begin_import, test::CallKind::end_import,
                                                       test::CallKind::import_value},
                  "an import of no files calls begin_import, end_import and import_value only");
    checks.expect(value == host.answers().import_value, "the import stores the host's import value");
}

} // namespace

bool check_exports(const char *dll_path)
{
    Checks checks;
    const PluginLibrary library(dll_path);
    checks.expect(library.problem().empty(), library.problem());
    // Without a loaded library there are no entries to call.
    if (!checks.passed())
        return false;
    const PluginExports &plugin = library.exports();

    test::RecordingHost host;
    const std::vector<ZEL_HOST_FN> table = test::host_table(ZEL_HOST_SLOTS_TAKEN);
    const auto init = reinterpret_cast<const void *>(plugin.init);
    // Probed before any ZEL_Init, so the probe has to work without a host table; the null
    // out-parameters must be accepted too.
    checks.expect_call("ZEL_Probe of a missing file", reinterpret_cast<const void *>(plugin.probe),
                       {argument("Z:\\no such folder\\L12_0723.b01"), 0, 0, 0, 0}, 0);
    // Each of the two refused calls differs from the accepted one in a single argument, so the
    // result 1 can be put down to that argument.
    checks.expect_call("ZEL_Init of version 2", init, {2, argument(table.data()), ZEL_HOST_SLOTS_TAKEN}, 1);
    checks.expect_call("ZEL_Init of 11 slots", init, {1, argument(table.data()), 11}, 1);
    checks.expect_call("ZEL_Init", init, {1, argument(table.data()), ZEL_HOST_SLOTS_TAKEN}, 0);
    check_info(checks, plugin);
    check_empty_import(checks, plugin, host);
    // Only the stack is checked here; the value returned is not compared with anything.
    checks.call("ZEL_Shutdown", reinterpret_cast<const void *>(plugin.shutdown), {});
    return checks.passed();
}

} // namespace lemi::windows_host

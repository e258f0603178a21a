/*
 * Plays one import session against the plug-in and writes what came of it into a host record.
 * Probe results go in first, then the ZEL_Init result, the calls the host received and the
 * import's outcome; records are compared as bytes, so this order must stay. If a file is to be
 * held open, that happens before the first probe, and a failure there leaves the record untouched.
 */
#include "windows/import_session.h"

#include <optional>

#include <windows.h>

#include "windows/recorded_calls.h"
#include "windows/recorded_probe.h"

namespace lemi::windows_host {

namespace {

// Serves both halves of a mode: "rw" gives read | write of whichever constants are passed, and
// other letters add nothing.
DWORD letters_to_bits(const std::string &letters, DWORD read, DWORD write, DWORD remove)
{
    DWORD bits = 0;
    for (const char letter : letters)
        bits |= letter == 'r' ? read : letter == 'w' ? write : letter == 'd' ? remove : 0;
    return bits;
}

// Another program's handle on the file, open while the plug-in works.
class HeldFile {
  public:
    HeldFile(const std::string &path, const std::string &mode)
    {
        // "rw:r" asks for read and write access and shares reading only. Without a colon the share
        // is 0, which lets nobody else open the file while the handle lives.
        const std::size_t colon = mode.find(':');
        const std::string access = mode.substr(0, colon);
        const std::string share = colon == std::string::npos ? std::string() : mode.substr(colon + 1);
        handle_ = CreateFileA(path.c_str(), letters_to_bits(access, GENERIC_READ, GENERIC_WRITE, DELETE),
                              letters_to_bits(share, FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_DELETE),
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // A copy would close the same handle twice.
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    ~HeldFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

} // namespace

bool run_session(const PluginExports &plugin, const ImportSession &session, host_record::Writer &record)
{
    // Declared at function level so that the handle stays open until the return, past the probes
    // and the import.
    std::optional<HeldFile> held;
    if (!session.hold_open.empty() && !session.file_names.empty()) {
        held.emplace(session.base_directory + "\\" + session.file_names.front(), session.hold_open);
        if (!held->is_open())
            return false;
    }
    for (const std::string &name : session.file_names)
        host_record::add_probe_of(plugin.probe, session.base_directory + "\\" + name, record);

    test::RecordingHost host(session.answers);
    const std::vector<ZEL_HOST_FN> table = test::host_table(ZEL_HOST_SLOTS_TAKEN);
    record.add_init(plugin.init(ZEL_INTERFACE_VERSION, table.data(), ZEL_HOST_SLOTS_TAKEN));

    // These pointers borrow the session's strings, which must stay unchanged until the import
    // returns.
    std::vector<const char *> names;
    for (const std::string &name : session.file_names)
        names.push_back(name.c_str());
    std::int32_t value = import_value_unset;
    IMPORT_REQUEST request{};
    request.base_directory = session.base_directory.c_str();
    request.file_count = static_cast<std::int32_t>(names.size());
    request.file_names = names.data();
    request.message_callback = session.with_callback ? test::recording_message_callback() : nullptr;
    request.message_user_data = test::recording_message_user_data();
    request.import_value_out = session.with_value_out ? &value : nullptr;

    host.restart_counters();
    const std::int32_t result = plugin.import(&request);
    host_record::add_calls(host.calls(), record);
    record.add_outcome(result, session.with_value_out, value);
    // A failed ZEL_Init or import still gives true, as its result is in the record.
    return true;
}

} // namespace lemi::windows_host

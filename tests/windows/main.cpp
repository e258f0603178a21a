// The Windows test host, run under Wine by the Linux test suite.
//
//   zel_windows_host check DLL
//       loads the DLL and checks its exports; exit code 0 when all hold.
//   zel_windows_host import DLL RECORD BASE_DIRECTORY [OPTION...] FILE_NAME...
//       probes each file, imports them all and writes the host record to RECORD.
//       Options: --refuse-header N, --refuse-samples N, --stop-at-message N,
//       --import-value V, --no-callback, --no-value-out, --hold-open ACCESS:SHARE (the
//       first file held open by another handle: letters r, w, d, as in "rw:rwd").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "windows/export_checks.h"
#include "windows/import_session.h"

using namespace lemi::windows_host;

namespace {

std::optional<int> integer_of(const char *text)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -2147483647L || value > 2147483647L)
        return std::nullopt;
    return static_cast<int>(value);
}

// Reads the options from argv[first] on; returns the index of the first file name, or 0.
int read_options(int argc, char **argv, int first, ImportSession &session)
{
    int at = first;
    for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
        const std::string option = argv[at];
        if (option == "--no-callback") {
            session.with_callback = false;
            continue;
        }
        if (option == "--no-value-out") {
            session.with_value_out = false;
            continue;
        }
        if (option == "--hold-open" && at + 1 < argc) {
            session.hold_open = argv[++at];
            continue;
        }
        const std::optional<int> value = at + 1 < argc ? integer_of(argv[at + 1]) : std::nullopt;
        if (!value)
            return 0;
        if (option == "--refuse-header")
            session.answers.refuse_header_at = *value;
        else if (option == "--refuse-samples")
            session.answers.refuse_samples_at = *value;
        else if (option == "--stop-at-message")
            session.answers.stop_at_message = *value;
        else if (option == "--import-value")
            session.answers.import_value = *value;
        else
            return 0;
        ++at;
    }
    return at;
}

bool write_file(const char *path, const std::vector<std::uint8_t> &bytes)
{
    std::FILE *file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

int import_command(int argc, char **argv)
{
    ImportSession session;
    session.base_directory = argv[4];
    const int first_name = read_options(argc, argv, 5, session);
    if (first_name == 0) {
        std::fputs("bad import option\n", stderr);
        return 2;
    }
    session.file_names.assign(argv + first_name, argv + argc);
    const PluginLibrary library(argv[2]);
    if (!library.problem().empty()) {
        std::fprintf(stderr, "%s\n", library.problem().c_str());
        return 1;
    }
    lemi::host_record::Writer record;
    if (!run_session(library.exports(), session, record)) {
        std::fputs("cannot hold the first file open\n", stderr);
        return 1;
    }
    if (!write_file(argv[3], record.bytes())) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check_exports(argv[2]) ? 0 : 1;
    if (argc >= 5 && std::strcmp(argv[1], "import") == 0)
        return import_command(argc, argv);
    std::fputs(
        "usage: zel_windows_host check DLL | import DLL RECORD BASE_DIRECTORY [OPTION...] FILE_NAME...\n",
        stderr);
    return 2;
}

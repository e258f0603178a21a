// A whole import through the exports: the input names up to six files of both kinds (some of
// them blank, null, missing or a directory), gives their contents, and chooses where the host
// refuses a header or a block and where it stops. The host checks every call (import_host.cpp);
// afterwards the request is as the host built it and no descriptor is left open. Every file is
// also probed, and the probe must agree with identification and write no byte it may not.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "fuzz_support.h"
#include "boundary/formats.h"
#include "import_host.h"
#include "input/system_path.h"
#include "zel/plugin_api.h"

namespace lemi::fuzz {

namespace {

// What a name stands for in the request and on disk.
struct NameChoice {
    const char *name;      // null: a null element of file_names
    const char *file;      // the file written with the contents; null: nothing written
    bool entry;            // a non-blank name: the catalogue has an entry for it
};

constexpr std::array<NameChoice, 10> name_choices{{
    {"200001010000.txt", "200001010000.txt", true},
    {"L12_0101.b01", "L12_0101.b01", true},
    {"200001020000.TXT", "200001020000.TXT", true},
    {"L7_0102.b02", "L7_0102.b02", true},
    {"200001030000.txt  ", "200001030000.txt", true}, // trailing blanks are no part of a name
    {"", nullptr, false},
    {nullptr, nullptr, false},
    {"   ", nullptr, false},
    {"folder.b05", nullptr, true},  // a directory
    {"missing.txt", nullptr, true}, // no such file
}};

constexpr std::string_view file_separator = "\n--\n";
constexpr std::size_t most_files = 6;

// Exactly the files of this input exist; the folder is there from the first input on.
void prepare_folder(const FuzzFolder &folder)
{
    for (const NameChoice &choice : name_choices)
        if (choice.file != nullptr)
            folder.remove(choice.file);
    mkdir(folder.path_of("folder.b05").c_str(), 0700);
}

struct RequestCopy {
    IMPORT_REQUEST request;
    std::string base_directory;
    std::vector<const char *> names;
    std::vector<std::optional<std::string>> texts;
};

RequestCopy copy_of(const IMPORT_REQUEST &request)
{
    RequestCopy copy{request, request.base_directory, {}, {}};
    copy.names.assign(request.file_names, request.file_names + request.file_count);
    for (const char *name : copy.names)
        copy.texts.push_back(name ? std::optional<std::string>(name) : std::nullopt);
    return copy;
}

void check_untouched(const IMPORT_REQUEST &request, const RequestCopy &before)
{
    require(std::memcmp(&request, &before.request, sizeof request) == 0, "the request is untouched");
    require(before.base_directory == request.base_directory, "the base directory is untouched");
    require(std::equal(before.names.begin(), before.names.end(), request.file_names), "the name list is untouched");
    for (std::size_t i = 0; i < before.names.size(); ++i)
        require(before.texts[i] == (request.file_names[i] ? std::optional<std::string>(request.file_names[i]) : std::nullopt),
                "the names are untouched");
}

// The probe agrees with identification, fills at most the buffer it is given, and writes
// nothing for a file it does not recognise.
void probe(const std::string &path, int buffer_size)
{
    constexpr char untouched = 0x7f;
    std::array<char, 40> buffer;
    buffer.fill(untouched);
    std::int32_t start = -7;
    std::int32_t recognised = -7;
    const std::int32_t result = ZEL_Probe(path.c_str(), buffer.data(), buffer_size, &start, &recognised);
    // The probe takes the path without its trailing blanks.
    const std::string_view file = trimmed(path);
    const auto system_path = std::make_unique<SystemPath>();
    const RecordingIdentity identity =
        build_path(*system_path, file) ? identify_file(*system_path, recording_kind(file)) : RecordingIdentity{};
    require(result == (identity.found ? 1 : 0), "the probe recognises what identification does");
    const std::size_t written = identity.found ? static_cast<std::size_t>(std::max(buffer_size, 0)) : 0;
    require(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(written), buffer.end(),
                        [](char c) { return c == untouched; }),
            "the probe writes no byte beyond the station buffer");
    if (!identity.found) {
        require(start == -7 && recognised == -7, "an unrecognised file leaves the out-values alone");
        return;
    }
    require(recognised == 1 && start == static_cast<std::int32_t>(static_cast<std::uint32_t>(identity.start_seconds)),
            "a recognised file reports its start");
    if (written > 0)
        require(std::memchr(buffer.data(), '\0', written) != nullptr, "the station text ends in a zero byte");
}

} // namespace

} // namespace lemi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi::fuzz;
    InputBytes input(Bytes(data, size));
    const FuzzFolder &folder = FuzzFolder::instance();
    const int descriptors = open_descriptor_count();
    prepare_folder(folder);

    const std::uint8_t shape = input.next();
    const std::uint8_t answers = input.next();
    const std::uint8_t options = input.next();
    HostChoices choices;
    choices.refuse_header_at = answers % 4;
    choices.refuse_samples_at = (answers >> 2) % 8;
    choices.stop_at_message = answers >> 5;
    choices.with_callback = (options & 1) == 0;
    choices.with_value_out = (options & 2) == 0;
    choices.naming = static_cast<std::uint8_t>(options >> 3);
    const int table_size = ZEL_HOST_SLOTS_REQUIRED + (shape >> 4) % 8;
    const int probe_buffer = static_cast<int>(options % 8) * 5 - 2; // -2 to 33

    std::vector<const char *> names;
    for (std::size_t i = 0; i < 1 + shape % most_files; ++i) {
        const NameChoice &choice = name_choices[input.next() % name_choices.size()];
        const Bytes contents = input.take_until(file_separator);
        names.push_back(choice.name);
        choices.entries += choice.entry ? 1 : 0;
        if (choice.file != nullptr)
            folder.write(choice.file, contents);
    }
    const std::string base = (options & 4) ? folder.path() + "/" : folder.path();

    std::int32_t value = -1;
    IMPORT_REQUEST request{};
    request.base_directory = base.c_str();
    request.file_count = static_cast<std::int32_t>(names.size());
    request.file_names = names.data();
    request.message_callback = choices.with_callback ? import_message_callback() : nullptr;
    request.message_user_data = import_user_data();
    request.import_value_out = choices.with_value_out ? &value : nullptr;
    const RequestCopy before = copy_of(request);

    require(ZEL_Init(ZEL_INTERFACE_VERSION, import_host_table(), table_size) == 0, "a table of 12 to 19 slots is accepted");
    begin_watching(choices);
    const std::int32_t result = ZEL_Import(&request);
    finish_watching(result, value);
    check_untouched(request, before);

    for (const NameChoice &choice : name_choices)
        if (choice.name != nullptr && choice.entry)
            probe(folder.path_of(choice.name), probe_buffer);
    require(open_descriptor_count() == descriptors, "an import and a probe close every file they open");
    return 0;
}

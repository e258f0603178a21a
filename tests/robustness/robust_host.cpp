/*
 * Gives the robustness tests one shared plug-in, an import fed from guarded memory, and paths of
 * an exact length. guarded_import assembles the request itself and sends it through
 * FakeHost::import_request; message_texts and header_format then read the calls the host recorded.
 * Both path builders let next_component split a length into directory names.
 */
#include "robustness/robust_host.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "zel/little_endian.h"
#include "robustness/guarded_memory.h"

namespace lemi::test {

namespace {

// The next component's length: at most 200, and never leaving exactly one character over,
// which no "/" and component could fill.
std::size_t next_component(std::size_t remaining)
{
    // remaining counts the component and its "/", so it must be at least 2. For 202 the cap gives
    // 200 and would leave 1 over; 199 leaves 2, which the next round fills with one character and
    // its slash.
    std::size_t component = std::min<std::size_t>(remaining - 1, 200);
    if (remaining - 1 - component == 1)
        --component;
    return component;
}

} // namespace

PluginLibrary &loaded_plugin()
{
    // Loaded at the first call and then shared, so the plug-in's state carries over from one test
    // to the next within the process.
    static PluginLibrary plugin;
    return plugin;
}

std::int32_t guarded_import(FakeHost &host, std::string_view base_directory, const std::vector<std::string> &names)
{
    const GuardedText base(base_directory, true);
    // The request holds bare pointers into these texts, so they must live until the import has
    // returned.
    std::vector<std::unique_ptr<GuardedText>> texts;
    for (const std::string &name : names)
        texts.push_back(std::make_unique<GuardedText>(name, true));
    GuardedBytes list(names.size() * sizeof(const char *));
    auto **pointers = reinterpret_cast<const char **>(list.data());
    for (std::size_t i = 0; i < texts.size(); ++i)
        pointers[i] = texts[i]->c_str();

    GuardedBytes record(sizeof(IMPORT_REQUEST));
    auto *request = new (record.data()) IMPORT_REQUEST{};
    request->base_directory = base.c_str();
    request->file_count = static_cast<std::int32_t>(names.size());
    request->file_names = pointers;
    request->message_callback = recording_message_callback();
    request->message_user_data = recording_message_user_data();
    return host.import_request(request);
}

std::vector<std::string> message_texts(const FakeHost &host)
{
    std::vector<std::string> texts;
    for (const HostCall &call : host.calls_of(CallKind::message))
        texts.push_back(call.text);
    return texts;
}

std::int16_t header_format(const HostCall &put_header)
{
    return zel::load_i16_le(put_header.header.data() + 60);
}

std::filesystem::path directory_of_length(const std::filesystem::path &root, std::size_t length)
{
    std::string path = root.string();
    if (length < path.size() + 2)
        throw std::invalid_argument("a directory that short cannot lie below the root");
    // The slash is already in path when the component is measured, hence the + 1.
    while (path.size() < length) {
        path += '/';
        path.append(next_component(length - path.size() + 1), 'd');
        std::filesystem::create_directory(path);
    }
    return path;
}

std::string nested_name(const std::filesystem::path &base, std::size_t length, std::string_view leaf)
{
    // One character more than the leaf could only be a lone "/". A length equal to the leaf's
    // gives the bare leaf and creates no directory.
    if (length < leaf.size() || length - leaf.size() == 1)
        throw std::invalid_argument("the leaf does not fit the name");
    std::string name;
    while (length - name.size() > leaf.size()) {
        const std::size_t remaining = length - leaf.size() - name.size();
        name += std::string(next_component(remaining), 'n') + "/";
        std::filesystem::create_directory(base / name);
    }
    return name + std::string(leaf);
}

} // namespace lemi::test

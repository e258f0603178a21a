#include "boundary/import_driver.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "base/fixed_text.h"
#include "boundary/c_text.h"
#include "boundary/catalogue.h"
#include "boundary/host_sink.h"
#include "boundary/formats.h"
#include "input/file_source.h"

namespace lemi {

std::optional<std::string_view> import_folder(const char *base_directory)
{
    std::string_view folder;
    if (!view_c_text(base_directory, host_path_text_limit, folder))
        return std::nullopt;
    return folder;
}

namespace {

// The request's message callback, and the buffer the texts reach it in.
struct MessageChannel {
    ZEL_MESSAGE_CALLBACK callback = nullptr;
    void *user_data = nullptr;
    std::array<char, 512> buffer{};
};

// False when the host asks to import no further files.
bool send_message(MessageChannel &messages, std::int32_t file_index, std::string_view text)
{
    if (messages.callback == nullptr)
        return true;
    const std::string_view message = leading(trimmed(text), messages.buffer.size() - 1);
    std::copy(message.begin(), message.end(), messages.buffer.begin());
    messages.buffer[message.size()] = '\0';
    return messages.callback(file_index, messages.buffer.data(), messages.user_data) == 0;
}

// An entry whose path does not fit is not opened, like a file that cannot be.
FileReport read_entry(const CatalogueEntry &entry, const std::optional<std::string_view> &folder,
                      SystemPath &path, RecordingSink &sink, ReaderState &reader)
{
    FileSource file;
    if (entry.fits && build_path(path, *folder, entry.name) && file.open(path))
        return read_recording(file, entry.kind, sink, reader);
    FileReport unread;
    unread.status.fill(' ');
    return unread;
}

// True when the host refused a header or a block of samples, which ends the import after that
// file.
bool read_catalogue(PluginState &state, std::span<const CatalogueEntry> entries,
                    const std::optional<std::string_view> &folder, MessageChannel &messages)
{
    HostSink sink(state.host);
    bool import_aborted = false;
    for (std::size_t i = 0; i < entries.size() && !import_aborted; ++i) {
        const FileReport report = read_entry(entries[i], folder, state.path, sink, state.reader);
        import_aborted = report.sink_refused;
        const auto file_index = static_cast<std::int32_t>(i + 1);
        if (!send_message(messages, file_index, as_view(report.status)))
            break;
    }
    return import_aborted;
}

enum class ImportEnd { finished, host_refused, no_memory };

// From the catalogue to the last file read; the catalogue is released on return.
ImportEnd import_files(PluginState &state, const IMPORT_REQUEST &request)
{
    const std::optional<std::string_view> folder = import_folder(request.base_directory);
    Catalogue catalogue;
    if (!build_catalogue(catalogue, request, folder, state.path))
        return ImportEnd::no_memory;
    sort_catalogue(catalogue.entries.items());
    host_begin_import(state.host);
    state.reader.continuity = {};
    MessageChannel messages;
    if (request.message_callback != nullptr) {
        messages.callback = request.message_callback;
        messages.user_data = request.message_user_data;
    }
    return read_catalogue(state, catalogue.entries.items(), folder, messages) ? ImportEnd::host_refused
                                                                              : ImportEnd::finished;
}

} // namespace

std::int32_t run_import(PluginState &state, const IMPORT_REQUEST *request)
{
    if (request == nullptr || !state.host_table_accepted)
        return 1;
    const ImportEnd end = import_files(state, *request);
    if (end == ImportEnd::no_memory)
        return 1;
    host_end_import(state.host);
    if (request->import_value_out != nullptr)
        host_import_value(state.host, *request->import_value_out);
    return end == ImportEnd::host_refused ? 1 : 0;
}

} // namespace lemi

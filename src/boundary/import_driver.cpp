#include "boundary/import_driver.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "boundary/c_text.h"
#include "boundary/catalogue.h"
#include "identification/text.h"

namespace lemi {

namespace {

// A "\" is an ordinary character of a POSIX file name, so POSIX builds join with "/".
#ifdef _WIN32
constexpr char path_separator = '\\';
constexpr std::string_view current_directory = ".\\";
#else
constexpr char path_separator = '/';
constexpr std::string_view current_directory = "./";
#endif

void settle_directory_prefix(std::array<char, 512> &prefix, const char *base_directory)
{
    copy_c_text(prefix, base_directory);
    if (is_blank(as_view(prefix))) {
        put_padded(prefix, current_directory);
        return;
    }
    const std::size_t length = trimmed(as_view(prefix)).size();
    const char last = prefix[length - 1];
    if (last != '\\' && last != '/' && length < prefix.size())
        prefix[length] = path_separator;
}

void take_message_callback(MessageState &messages, const IMPORT_REQUEST &request)
{
    messages.enabled = request.message_callback != nullptr;
    if (!messages.enabled)
        return;
    messages.callback = request.message_callback;
    messages.user_data = request.message_user_data;
}

// False when the host asks to import no further files.
bool send_message(MessageState &messages, std::int32_t file_index, std::string_view text)
{
    if (!messages.enabled || messages.callback == nullptr)
        return true;
    const std::string_view message = trimmed(text).substr(0, messages.buffer.size() - 1);
    std::copy(message.begin(), message.end(), messages.buffer.begin());
    messages.buffer[message.size()] = '\0';
    return messages.callback(file_index, messages.buffer.data(), messages.user_data) == 0;
}

void start_continuity(ReaderState &reader)
{
    reader.import_aborted = false;
    reset_continuity(reader.continuity);
}

void read_catalogue(PluginState &state, const std::vector<CATALOGUE_ENTRY> &catalogue)
{
    PathText path;
    StatusText status_text;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (state.reader.import_aborted)
            return;
        const std::string_view file_name = as_view(catalogue[i].file_name);
        read_recording(status_text, join_path(path, as_view(state.directory_prefix), file_name),
                       recording_kind(file_name), state.host, state.reader);
        const auto file_index = static_cast<std::int32_t>(i + 1);
        if (!send_message(state.messages, file_index, as_view(status_text)))
            return;
    }
}

// From the catalogue to the last file read; the catalogue is released on return.
void import_files(PluginState &state, const IMPORT_REQUEST &request)
{
    auto catalogue = build_catalogue(request, as_view(state.directory_prefix));
    sort_catalogue(catalogue);
    host_begin_import(state.host);
    start_continuity(state.reader);
    read_catalogue(state, catalogue);
}

} // namespace

std::int32_t run_import(PluginState &state, const IMPORT_REQUEST *request)
{
    if (request == nullptr || !state.host_table_accepted)
        return 1;
    settle_directory_prefix(state.directory_prefix, request->base_directory);
    take_message_callback(state.messages, *request);
    import_files(state, *request);
    host_end_import(state.host);
    if (request->import_value_out != nullptr)
        host_import_value(state.host, *request->import_value_out);
    return state.reader.import_aborted ? 1 : 0;
}

} // namespace lemi

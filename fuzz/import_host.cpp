#include "import_host.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "support/recording_host.h"

namespace lemi::fuzz {

namespace {

enum class PHASE { before_begin, importing, ended, valued };

struct ImportWatch {
    HostChoices choices;
    PHASE phase = PHASE::before_begin;
    int headers = 0;
    int blocks = 0;
    int messages = 0;
    bool refused = false;         // some header or block was refused
    // A refusal alone does not set this; message does, so calls between the refusal and that
    // file's message still pass.
    bool reading_over = false;    // after a refused file's message, or a stop
    bool samples_in_file = false; // since the last message
    bool file_started = false;    // a header came before the file's first samples
    std::string expected_text;    // for a file that started a recording
};

ImportWatch watch;

// The status a new recording reports: the name without trailing blanks, cut to 128 and trimmed
// again, as far as its first zero byte, where the host's view of the text ends.
std::string status_of(const char *name)
{
    std::string_view text(name, ZEL_RECORDING_NAME_SIZE);
    // The first trim drops the padding, the second any blank the cut leaves at the end: 127
    // letters, a blank and another letter are cut to 128 characters and trimmed to 127. An
    // all-blank name becomes empty.
    text = text.substr(0, text.find_last_not_of(' ') + 1).substr(0, 128);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    return std::string(text.substr(0, text.find('\0')));
}

// Names of every length up to the whole buffer, blanks inside, and sometimes a zero byte.
std::string name_for(int header_number)
{
    const int choice = watch.choices.naming + header_number;
    const int length = (choice * 37) % (ZEL_RECORDING_NAME_SIZE + 1);
    std::string name(static_cast<std::size_t>(length), ' ');
    for (int i = 0; i < length; ++i)
        name[static_cast<std::size_t>(i)] = i % 61 == 60 ? ' ' : static_cast<char>('A' + (i + choice) % 26);
    if (choice % 4 == 1 && length > 0)
        name[static_cast<std::size_t>((choice * 7) % length)] = '\0';
    return name;
}

// The name buffer as the host left it: its name, then the blanks it arrived with.
std::string name_buffer(const test::HostCall &call)
{
    std::string buffer(ZEL_RECORDING_NAME_SIZE, ' ');
    std::copy(call.name.begin(), call.name.end(), buffer.begin());
    return buffer;
}

void require_importing(const char *what)
{
    require(watch.phase == PHASE::importing, what);
    require(!watch.reading_over, "nothing is read after a refused file's message or a stop");
}

void check_begin()
{
    require(watch.phase == PHASE::before_begin, "host_begin_import comes first, once");
    watch.phase = PHASE::importing;
}

void check_header(const test::HostCall &call)
{
    require_importing("a header comes between begin and end");
    check_header_block(call.header.data());
    require(call.name_buffer_blank, "the recording-name buffer arrives as 512 blanks");
    ++watch.headers;
    const bool refuse = call.answer != 0;
    watch.refused = watch.refused || refuse;
    // Only the recording of a file's first sample decides its status; later ones inside it do not.
    if (!watch.samples_in_file && !watch.file_started) {
        watch.file_started = true;
        watch.expected_text = refuse ? std::string() : status_of(name_buffer(call).c_str());
    }
}

void check_samples(const test::HostCall &call)
{
    require_importing("samples come between begin and end");
    require(watch.headers > 0, "samples follow a header");
    check_sample_block(call.values.data(), call.channel_count, call.sample_count);
    ++watch.blocks;
    watch.samples_in_file = true;
    watch.refused = watch.refused || call.answer != 0;
}

void check_message(const test::HostCall &call)
{
    require_importing("messages come between begin and end");
    require(watch.choices.with_callback, "no message without a callback");
    require(call.user_data_matches, "the callback gets the request's user data");
    require(call.file_index == watch.messages + 1, "file indexes run 1, 2, 3 ...");
    require(call.file_index <= watch.choices.entries, "one message per catalogue entry at most");
    require(call.text.size() <= 128, "a status text is zero-terminated within 128 characters");
    const std::string_view status = call.text;
    if (watch.file_started)
        require(status == watch.expected_text, "a new recording reports the host's name, or nothing when refused");
    else if (watch.samples_in_file)
        require(status == "---", "a file whose samples come before any header continues the recording");
    else
        require(status.empty() || status == "---", "a file without header reports --- or nothing");
    watch.file_started = false;
    watch.samples_in_file = false;
    ++watch.messages;
    watch.reading_over = watch.refused || call.answer != 0;
}

void check_end()
{
    require(watch.phase == PHASE::importing, "host_end_import follows host_begin_import, once");
    watch.phase = PHASE::ended;
    if (watch.choices.with_callback && !watch.reading_over)
        require(watch.messages == watch.choices.entries, "every file of an import that ran through reports");
}

void check_value()
{
    require(watch.phase == PHASE::ended, "host_import_value comes after host_end_import, once");
    require(watch.choices.with_value_out, "host_import_value only for a request that wants it");
    watch.phase = PHASE::valued;
}

// Every call in the order the plug-in made it, against everything it promises a host.
void check_call(const test::HostCall &call)
{
    using test::CallKind;
    switch (call.kind) {
    case CallKind::begin_import:
        return check_begin();
    case CallKind::put_header:
        return check_header(call);
    case CallKind::put_samples:
        return check_samples(call);
    case CallKind::message:
        return check_message(call);
    case CallKind::end_import:
        return check_end();
    case CallKind::import_value:
        return check_value();
    case CallKind::unexpected_slot:
        return require(false, "the plug-in calls only slots 1, 2, 3, 7 and 9");
    }
}

// The one host of the process, as the plug-in's host functions reach only one.
test::RecordingHost &recorder()
{
    static test::RecordingHost host;
    return host;
}

} // namespace

void begin_watching(const HostChoices &choices)
{
    watch = ImportWatch{};
    watch.choices = choices;
    test::RecordingHost &host = recorder();
    host.clear_calls();
    host.restart_counters();
    host.answers() = {.refuse_header_at = choices.refuse_header_at,
                      .refuse_samples_at = choices.refuse_samples_at,
                      .stop_at_message = choices.stop_at_message,
                      .import_value = import_value_answer,
                      .recording_name = [](int header_number, const std::uint8_t *) { return name_for(header_number); }};
}

void finish_watching(std::int32_t result, std::int32_t value)
{
    for (const test::HostCall &call : recorder().calls())
        check_call(call);
    require(watch.phase == (watch.choices.with_value_out ? PHASE::valued : PHASE::ended),
            "every import is begun and ended, and valued when asked");
    require(result == (watch.refused ? 1 : 0), "the result is 1 exactly when the host refused data");
    require(!watch.choices.with_value_out || value == import_value_answer,
            "import_value_out receives host_import_value's answer");
}

const ZEL_HOST_FN *import_host_table()
{
    recorder();
    static const std::vector<ZEL_HOST_FN> table = test::host_table(ZEL_HOST_SLOTS_TAKEN);
    return table.data();
}

ZEL_MESSAGE_CALLBACK import_message_callback() { return test::recording_message_callback(); }

void *import_user_data() { return test::recording_message_user_data(); }

} // namespace lemi::fuzz

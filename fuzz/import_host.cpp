/*
 * Plays the host of an import: the plug-in calls the functions in the table, and each checks the
 * call against one shared ImportWatch before updating it. begin_watching must come before the
 * import and finish_watching after it. The phase moves from before_begin through importing to
 * ended, and on to valued only when a value is wanted. While importing, headers and samples set
 * flags that the file's message is judged by, and refusals are remembered for the final result.
 */
#include "import_host.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "common/host_slots.h"
#include "fuzz_support.h"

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

// The header, sample, begin and end functions get no context argument, so their state has to be
// global and only one import can be watched at a time.
ImportWatch watch;
// Only its address is used, to recognise the pointer that comes back in message.
char user_data_token;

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
void write_name(char *name, int header_number)
{
    const int choice = watch.choices.naming + header_number;
    // For a buffer of 512 the lengths run from 0 to 512. As 37 and 513 share no factor, 513
    // successive choices reach each length once: choice 1 gives 37, choice 14 gives 518 % 513 = 5.
    const int length = (choice * 37) % (ZEL_RECORDING_NAME_SIZE + 1);
    for (int i = 0; i < length; ++i)
        name[i] = i % 61 == 60 ? ' ' : static_cast<char>('A' + (i + choice) % 26);
    // Choice 5 makes 185 characters with a zero byte at 35, so the expected status has 35 letters.
    if (choice % 4 == 1 && length > 0)
        name[(choice * 7) % length] = '\0';
}

void require_importing(const char *what)
{
    require(watch.phase == PHASE::importing, what);
    require(!watch.reading_over, "nothing is read after a refused file's message or a stop");
}

std::int32_t ZEL_CDECL begin_import()
{
    require(watch.phase == PHASE::before_begin, "host_begin_import comes first, once");
    watch.phase = PHASE::importing;
    return 0;
}

std::int32_t ZEL_CDECL put_header(const std::uint8_t *header, char *name)
{
    require_importing("a header comes between begin and end");
    check_header_block(header);
    // This has to come before write_name, which fills the same buffer.
    check_name_buffer(name);
    ++watch.headers;
    write_name(name, watch.headers);
    // Headers are counted from 1 and the count has already moved on, so a choice of 0 refuses
    // none.
    const bool refuse = watch.headers == watch.choices.refuse_header_at;
    watch.refused = watch.refused || refuse;
    // Only the recording of a file's first sample decides its status; later ones inside it do not.
    if (!watch.samples_in_file && !watch.file_started) {
        watch.file_started = true;
        // The name is written even when the header is refused, but the status must then be empty.
        watch.expected_text = refuse ? std::string() : status_of(name);
    }
    return refuse ? 1 : 0;
}

std::int32_t ZEL_CDECL put_samples(const float *rows, std::int32_t channel_count, std::int32_t sample_count)
{
    require_importing("samples come between begin and end");
    // The count covers the whole import, not this file, because a continuing file may deliver
    // samples without a header of its own.
    require(watch.headers > 0, "samples follow a header");
    check_sample_block(rows, channel_count, sample_count);
    ++watch.blocks;
    // From here to the next message, a further header no longer changes the expected status.
    watch.samples_in_file = true;
    const bool refuse = watch.blocks == watch.choices.refuse_samples_at;
    watch.refused = watch.refused || refuse;
    return refuse ? 1 : 0;
}

std::int32_t ZEL_CDECL message(std::int32_t file_index, const char *text, void *user_data)
{
    require_importing("messages come between begin and end");
    require(watch.choices.with_callback, "no message without a callback");
    require(user_data == &user_data_token, "the callback gets the request's user data");
    // messages still holds the number of earlier messages, so the first file must come with index
    // 1.
    require(file_index == watch.messages + 1, "file indexes run 1, 2, 3 ...");
    require(file_index <= watch.choices.entries, "one message per catalogue entry at most");
    require(text != nullptr, "a message has a text");
    // Looking at 129 characters is enough to tell: a text with no zero byte among them gives 129
    // and fails, and nothing beyond is read.
    const std::size_t length = strnlen(text, 129);
    require(length <= 128, "a status text is zero-terminated within 128 characters");
    const std::string_view status(text, length);
    // This case comes first because a file with a header usually has samples too, and the header
    // decides its text.
    if (watch.file_started)
        require(status == watch.expected_text, "a new recording reports the host's name, or nothing when refused");
    else if (watch.samples_in_file)
        require(status == "---", "a file whose samples come before any header continues the recording");
    else
        require(status.empty() || status == "---", "a file without header reports --- or nothing");
    // Both flags describe a single file, so they are cleared for the next one. expected_text can
    // stay, as it is read only after a new header has set it.
    watch.file_started = false;
    watch.samples_in_file = false;
    ++watch.messages;
    const bool stop = watch.messages == watch.choices.stop_at_message;
    // refused may come from any header or block so far, so the message after a refusal is the last
    // call allowed before end_import.
    watch.reading_over = watch.refused || stop;
    return stop ? 1 : 0;
}

std::int32_t ZEL_CDECL end_import()
{
    require(watch.phase == PHASE::importing, "host_end_import follows host_begin_import, once");
    watch.phase = PHASE::ended;
    // A refusal or a stop may leave later files unread, so the full count is required only without
    // them.
    if (watch.choices.with_callback && !watch.reading_over)
        require(watch.messages == watch.choices.entries, "every file of an import that ran through reports");
    return 0;
}

std::int32_t ZEL_CDECL import_value()
{
    require(watch.phase == PHASE::ended, "host_import_value comes after host_end_import, once");
    require(watch.choices.with_value_out, "host_import_value only for a request that wants it");
    watch.phase = PHASE::valued;
    return import_value_answer;
}

// Fills the slots an import has no use for, so that a call to one of them ends the run.
void ZEL_CDECL unexpected_slot() { require(false, "the plug-in calls only slots 1, 2, 3, 7 and 9"); }

std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> make_table()
{
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> table;
    tools::fill_host_table(table, {.begin_import = &begin_import,
                                   .put_header = &put_header,
                                   .put_samples = &put_samples,
                                   .end_import = &end_import,
                                   .import_value = &import_value,
                                   .other_slots = &unexpected_slot});
    return table;
}

} // namespace

void begin_watching(const HostChoices &choices)
{
    // A whole new object clears the counts, flags and text of the previous import, which would
    // otherwise fail the next one at begin_import.
    watch = ImportWatch{};
    watch.choices = choices;
}

void finish_watching(std::int32_t result, std::int32_t value)
{
    require(watch.phase == (watch.choices.with_value_out ? PHASE::valued : PHASE::ended),
            "every import is begun and ended, and valued when asked");
    // A stop asked for by the callback is not a refusal: on its own it must still give result 0.
    require(result == (watch.refused ? 1 : 0), "the result is 1 exactly when the host refused data");
    require(!watch.choices.with_value_out || value == import_value_answer,
            "import_value_out receives host_import_value's answer");
}

const ZEL_HOST_FN *import_host_table()
{
    // One table serves all imports, since its functions read the current choices from watch. Being
    // static, it outlives the returned pointer's use.
    static const std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> table = make_table();
    return table.data();
}

ZEL_MESSAGE_CALLBACK import_message_callback() { return &message; }

void *import_user_data() { return &user_data_token; }

} // namespace lemi::fuzz

/*
 * Chooses between the two formats by file name alone and forwards recognition and reading through
 * a pair of function pointers per kind. Callers get the kind from recording_kind and hand it back
 * with the source, so a file's content never changes the choice.
 */
#include "boundary/formats.h"

#include <algorithm>

#include "base/fixed_text.h"
#include "input/file_source.h"
#include "lemi417/reading.h"
#include "lemi417/recognition.h"
#include "lemi424/reading.h"
#include "lemi424/recognition.h"

namespace lemi {

namespace {

struct Format {
    RecordingIdentity (*identify)(ByteSource &source);
    FileReport (*read)(ByteSource &source, RecordingSink &sink, ReaderState &state);
};

// Every kind other than lemi424 lands on the LEMI-417 entry, so a new kind needs its own branch
// here.
const Format &format_of(FileKind kind)
{
    static constexpr Format lemi417{identify_lemi417, read_lemi417_file};
    static constexpr Format lemi424{identify_lemi424, read_lemi424_file};
    return kind == FileKind::lemi424 ? lemi424 : lemi417;
}

// Folds only the letters a to z, whatever the locale.
constexpr char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

FileKind recording_kind(std::string_view name)
{
    constexpr std::string_view suffix = ".TXT";
    const std::string_view used = trimmed(name);
    // For a shorter name the subtraction below would wrap round to a huge count.
    if (used.size() < suffix.size())
        return FileKind::lemi417;
    std::string_view tail = used;
    tail.remove_prefix(used.size() - suffix.size());
    // Only the name's side is folded, so the suffix must stay in capitals: "a.Txt" has the tail
    // ".Txt", which folds to ".TXT" and gives lemi424.
    const bool txt = std::equal(tail.begin(), tail.end(), suffix.begin(),
                                [](char a, char b) { return upper_ascii(a) == b; });
    return txt ? FileKind::lemi424 : FileKind::lemi417;
}

RecordingIdentity identify_recording(ByteSource &source, FileKind kind) { return format_of(kind).identify(source); }

RecordingIdentity identify_file(const SystemPath &path, FileKind kind)
{
    FileSource file;
    if (!file.open(path))
        return {};
    return identify_recording(file, kind);
}

FileReport read_recording(ByteSource &source, FileKind kind, RecordingSink &sink, ReaderState &state)
{
    return format_of(kind).read(source, sink, state);
}

} // namespace lemi

/*
 * Lays out nested JSON directly on a C stream, keeping in memory just a stack of open levels. Each
 * level remembers its closing character and whether anything has been written in it, which decides
 * commas and line breaks. Opening calls, members and elements pass through begin_item before their
 * own text.
 */
#include "zel-host/json_stream.h"

namespace zel_host {

constexpr int indent = 2;

// A line break and the indentation for the depth: depth 2 gives 1 + 2 * 2 = 5 characters, the
// first then turned into the line break.
std::string JsonStream::line_start(std::size_t depth) const
{
    std::string text(1 + depth * indent, ' ');
    text.front() = '\n';
    return text;
}

void JsonStream::write(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), out_);
}

void JsonStream::begin_item(const char *key)
{
    if (levels_.empty())
        return;
    Level &level = levels_.back();
    if (!level.empty)
        std::fputc(',', out_);
    write(line_start(levels_.size()));
    level.empty = false;
    if (key != nullptr)
        write(Json(key).dump() + ": ");
}

// The item is begun before the level is pushed, since its comma and indentation belong to the
// enclosing level.
void JsonStream::open(const char *key, char opening, char closing)
{
    begin_item(key);
    std::fputc(opening, out_);
    levels_.push_back({closing});
}

void JsonStream::open_object(const char *key)
{
    open(key, '{', '}');
}

void JsonStream::open_array(const char *key)
{
    open(key, '[', ']');
}

// Needs an open level. An empty one closes on the same line, as {} or [].
void JsonStream::close()
{
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.empty)
        write(line_start(levels_.size()));
    std::fputc(level.closing, out_);
    if (levels_.empty())
        std::fputc('\n', out_);
}

// The value's own line breaks come only from its layout, since a string's are escaped: each
// one is followed by the indentation of the value's place.
void JsonStream::member(const char *key, const Json &value)
{
    begin_item(key);
    const std::string text = value.dump(indent);
    const std::string next_line = line_start(levels_.size());
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        std::fwrite(text.data() + from, 1, at - from, out_);
        write(next_line);
        from = at + 1;
    }
    std::fwrite(text.data() + from, 1, text.size() - from, out_);
}

void JsonStream::element(const Json &value)
{
    member(nullptr, value);
}

} // namespace zel_host

/*
 * Joins a folder and a name into one zero-terminated path, or fails without cutting anything. Both
 * build_path forms trim their texts and go through join, which has one version for each system. On
 * POSIX the bytes are copied straight into units. On Windows the text is converted into draft
 * first, and finish_path then either copies it to units or, when it is too long for the plain
 * form, has Windows resolve it into the prefixed form.
 */
#include "input/system_path.h"

#include <algorithm>
#include <climits>

#include "base/fixed_text.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace lemi {

namespace {

bool is_separator(PathUnit unit) { return unit == '\\' || unit == '/'; }

#ifdef _WIN32

constexpr PathUnit separator = L'\\';
// Longer paths than MAX_PATH less its terminator open only in the "\\?\" form.
constexpr std::size_t longest_plain_path = MAX_PATH - 1;

// Appends text, converted from the ANSI code page as Windows' own ANSI calls convert it.
bool append_host_text(std::array<PathUnit, path_capacity + 1> &units, std::size_t &length,
                      std::string_view text)
{
    if (text.empty())
        return true;
    // The last unit of the array stays out of the count, reserved for the terminating zero.
    const std::size_t room = path_capacity - length;
    if (text.size() > INT_MAX || room == 0)
        return false;
    // The call returns 0 when the converted text does not fit, so a text too long is refused
    // rather than shortened.
    const int written = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                            units.data() + length,
                                            static_cast<int>(std::min<std::size_t>(room, INT_MAX)));
    if (written <= 0)
        return false;
    length += static_cast<std::size_t>(written);
    return true;
}

bool starts_with(const PathUnit *units, std::wstring_view head)
{
    const std::wstring_view whole(units);
    return whole.size() >= head.size() && std::equal(head.begin(), head.end(), whole.begin());
}

// A long path as Windows resolves it (separators, "." and "..", trailing dots and blanks),
// in the "\\?\" form that the wide calls open at any length up to their limit.
bool resolve_long_path(SystemPath &path)
{
    // The resolved path is written 8 units in, so that a prefix of up to 7 units can go before it
    // without a second buffer.
    constexpr std::size_t lead = 8; // room for the longest prefix, "\\?\UNC"
    PathUnit *const full = path.units.data() + lead;
    const DWORD got = GetFullPathNameW(path.draft.data(), static_cast<DWORD>(path_capacity + 1 - lead),
                                       full, nullptr);
    // On success the result leaves out the terminating zero; when the buffer is too small it is
    // the size needed, zero included. The second test therefore catches every path that did not
    // fit.
    if (got == 0 || got > path_capacity - lead)
        return false;
    std::wstring_view prefix = L"\\\\?\\";
    std::size_t kept_from = 0;
    if (starts_with(full, L"\\\\?\\") || starts_with(full, L"\\\\.\\")) {
        prefix = L"";
    } else if (starts_with(full, L"\\\\")) {
        prefix = L"\\\\?\\UNC"; // \\server\share becomes \\?\UNC\server\share
        kept_from = 1;
    }
    // For \\server\share, 14 units long, one backslash is dropped and 13 are kept; with the 7
    // units of the prefix the length is 20. The copy takes one unit more, the terminating zero.
    const std::size_t kept = got - kept_from;
    std::copy_n(full + kept_from, kept + 1, path.units.data() + prefix.size());
    std::copy(prefix.begin(), prefix.end(), path.units.data());
    path.length = prefix.size() + kept;
    return true;
}

bool finish_path(SystemPath &path, std::size_t length)
{
    path.draft[length] = L'\0';
    // With MAX_PATH at 260, a path of 259 units is used as it stands and one of 260 is resolved. A
    // path already in the literal form is never resolved, as that could change the name it means.
    if (length <= longest_plain_path || starts_with(path.draft.data(), L"\\\\?\\")) {
        std::copy_n(path.draft.data(), length + 1, path.units.data());
        path.length = length;
        return true;
    }
    return resolve_long_path(path);
}

bool join(SystemPath &path, std::string_view folder, std::string_view name)
{
    std::size_t length = 0;
    if (!append_host_text(path.draft, length, folder))
        return false;
    // Tested on the converted units: in some double-byte ANSI code pages the second byte of a
    // character equals a backslash.
    if (length > 0 && !is_separator(path.draft[length - 1])) {
        if (length == path_capacity)
            return false;
        path.draft[length++] = separator;
    }
    if (!append_host_text(path.draft, length, name))
        return false;
    return finish_path(path, length);
}

#else

constexpr PathUnit separator = '/';

bool join(SystemPath &path, std::string_view folder, std::string_view name)
{
    const bool add_separator = !folder.empty() && !is_separator(folder.back());
    // The length is checked before anything is written, so a refused path leaves the SystemPath as
    // it was. "data" and "a.txt" need 4 + 1 + 5 = 10 characters.
    const std::size_t length = folder.size() + (add_separator ? 1 : 0) + name.size();
    if (length > path_capacity)
        return false;
    PathUnit *at = std::copy(folder.begin(), folder.end(), path.units.data());
    if (add_separator)
        *at++ = separator;
    at = std::copy(name.begin(), name.end(), at);
    *at = '\0';
    path.length = length;
    return true;
}

#endif

} // namespace

bool build_path(SystemPath &path, std::string_view folder, std::string_view name)
{
    const std::string_view used_folder = is_blank(folder) ? std::string_view(".") : trimmed(folder);
    return join(path, used_folder, trimmed(name));
}

bool build_path(SystemPath &path, std::string_view whole)
{
    // The empty folder adds no separator, so a relative path stays relative.
    return !is_blank(whole) && join(path, {}, trimmed(whole));
}

std::string_view resolved_name(std::string_view start, std::string_view name)
{
#ifdef _WIN32
    const bool literal = leading(start, 4) == "\\\\?\\";
    // Outside the literal form "a.txt. " becomes "a.txt"; within it only blanks go, and "a.txt."
    // keeps its dot.
    const std::size_t last = name.find_last_not_of(literal ? " " : ". ");
#else
    static_cast<void>(start);
    const std::size_t last = name.find_last_not_of(' ');
#endif
    return last == std::string_view::npos ? std::string_view{} : leading(name, last + 1);
}

} // namespace lemi

#include "zel-host/typed_paths.h"

#include "zel-host/host_error.h"

#include <optional>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

bool is_blank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

bool is_there(const fs::path &path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Absolute, without "." and "..", the links of its folders resolved but not a link at its end,
// so that a link kept in a folder counts as a file of that folder.
fs::path resolved(const fs::path &path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (!absolute.has_filename())
        absolute = absolute.parent_path();
    return fs::weakly_canonical(absolute.parent_path(), error) / absolute.filename();
}

// path relative to folder, both resolved; none when the path lies outside the folder.
std::optional<std::string> name_inside(const fs::path &folder, const fs::path &path)
{
    const fs::path relative = path.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return relative.string();
}

std::string name_in_folder(const fs::path &folder, const fs::path &resolved_folder, const std::string &typed)
{
    if (is_blank(typed))
        return typed; // the plug-in passes over blank names
    const fs::path path(typed);
    if (const std::optional<std::string> name = name_inside(resolved_folder, resolved(path)))
        return *name;
    // A name relative to the folder, as the plug-in takes it; or, found nowhere, a name of the
    // folder, which the import reports as missing there.
    if (path.is_relative() && (is_there(folder / path) || !is_there(path)))
        return typed;
    throw HostError(typed + ": not in the folder " + folder.string() +
                    "; the plug-in reads the files of one folder (name their folder as DIR)");
}

std::vector<std::string> names_in_folder(const fs::path &folder, const std::vector<std::string> &typed)
{
    std::error_code error;
    const fs::path resolved_folder = fs::weakly_canonical(fs::absolute(folder, error), error);
    std::vector<std::string> names;
    names.reserve(typed.size());
    for (const std::string &file : typed)
        names.push_back(name_in_folder(folder, resolved_folder, file));
    return names;
}

} // namespace

ImportSource import_source(const fs::path &dir, const std::vector<std::string> &files)
{
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (fs::is_directory(status))
        return {dir, names_in_folder(dir, files)};
    if (!fs::exists(status))
        throw HostError("no such folder: " + dir.string());
    const fs::path folder = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
    std::vector<std::string> typed{dir.string()};
    typed.insert(typed.end(), files.begin(), files.end());
    return {folder, names_in_folder(folder, typed)};
}

} // namespace zel_host

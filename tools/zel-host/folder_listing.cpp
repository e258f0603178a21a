/*
 * Lists a folder, and its subfolders when asked, sorting each entry into the names to offer or
 * into a count under the reason it was left out. Walk holds the state of one pass: folder() hands
 * each entry to entry(), which sends directories to enter(), which may call folder() again. Names
 * stay relative to the top folder throughout, and result() sorts them at the end.
 */
#include "zel-host/folder_listing.h"

#include "zel-host/host_error.h"

#include <algorithm>
#include <array>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

// These values index the array built by reasons(), so both must keep the same order; reason_count
// gives its size.
enum Reason { unfit, not_regular, subfolder, linked_folder, own_output, unlisted, reason_count };

std::string patterns_of(const std::vector<FilterEntry> &filter)
{
    std::string patterns;
    for (const FilterEntry &entry : filter)
        patterns += (patterns.empty() ? "" : " ") + entry.pattern;
    return patterns;
}

std::array<LeftOut, reason_count> reasons(const std::vector<FilterEntry> &filter)
{
    return {{{"name(s) that do not fit the plug-in's filter " + patterns_of(filter),
              "--all-files offers every regular file", 0, {}},
             {"name(s) of no regular file", "", 0, {}},
             {"subfolder(s), not searched", "--recursive searches subfolders", 0, {}},
             {"link(s) to folders, not followed", "", 0, {}},
             {"output(s) of this import", "", 0, {}},
             {"subfolder(s) that cannot be listed", "", 0, {}}}};
}

// One pass over the folder and, when asked, its subfolders.
class Walk {
  public:
    Walk(const fs::path &dir, const std::vector<FilterEntry> &filter, const ListingRules &rules)
        : dir_(dir), filter_(filter), rules_(rules), left_out_(reasons(filter))
    {
    }

    // Lists dir / relative; false with the reason when it cannot be listed.
    bool folder(const fs::path &relative, std::error_code &error)
    {
        fs::directory_iterator it(dir_ / relative, error);
        // On a failed step the loop ends with the error set, and entries already sorted stay in
        // the listing. The top folder starts with an empty relative path, so its names come out
        // bare, while those in "sub" become "sub/name".
        for (const fs::directory_iterator end; !error && it != end; it.increment(error))
            entry(*it, relative / it->path().filename());
        return !error;
    }

    FolderListing result()
    {
        // Directory iteration has no defined order; sorting makes the result repeatable. The lists
        // are moved out, so this is called once, after the walk.
        std::sort(listing_.names.begin(), listing_.names.end());
        for (LeftOut &reason : left_out_)
            if (reason.count > 0)
                listing_.left_out.push_back(std::move(reason));
        return std::move(listing_);
    }

  private:
    void entry(const fs::directory_entry &entry, const fs::path &relative)
    {
        ++listing_.entries;
        const std::string name = relative.string();
        std::error_code error;
        const bool directory = entry.is_directory(error);
        // The order of these tests matters. An own output is left out even if its name fits the
        // filter, and a fitting name is offered without asking whether it is a regular file; that
        // test applies just to the other names under all_files.
        if (is_own_output(entry, directory))
            left_out_[own_output].add(name);
        else if (directory)
            enter(entry, relative);
        else if (matches_filter(filter_, relative.filename().string()))
            listing_.names.push_back(name);
        else if (!rules_.all_files)
            left_out_[unfit].add(name);
        else if (entry.is_regular_file(error))
            listing_.names.push_back(name);
        else
            left_out_[not_regular].add(name);
    }

    // A folder is searched when asked; otherwise one whose name fits the filter is handed on,
    // so that the plug-in's report tells what it is.
    void enter(const fs::directory_entry &entry, const fs::path &relative)
    {
        const std::string name = relative.string();
        std::error_code error;
        if (!rules_.recursive) {
            if (matches_filter(filter_, relative.filename().string()))
                listing_.names.push_back(name);
            else
                left_out_[subfolder].add(name);
        } else if (entry.is_symlink(error)) {
            // Directory tests follow links, so a linked folder gets this far. Not entering it
            // keeps a link to a parent folder from sending the recursion round in a circle.
            left_out_[linked_folder].add(name);
        } else if (!folder(relative, error)) {
            left_out_[unlisted].add(name + " (" + error.message() + ")");
        }
    }

    bool is_own_output(const fs::directory_entry &entry, bool directory) const
    {
        std::error_code error;
        for (const fs::path &output : rules_.own_outputs) {
            // Folders are few; a file is compared only when its name is the output's.
            const bool candidate = directory || output.filename() == entry.path().filename();
            // Compares the files themselves, so differently spelled paths to one file still match.
            // An output that does not exist yet sets the error and counts as no match.
            if (candidate && fs::equivalent(entry.path(), output, error))
                return true;
        }
        return false;
    }

    // These three refer to the caller's objects, which must outlive the walk.
    const fs::path &dir_;
    const std::vector<FilterEntry> &filter_;
    const ListingRules &rules_;
    std::array<LeftOut, reason_count> left_out_;
    FolderListing listing_;
};

} // namespace

void LeftOut::add(const std::string &name)
{
    ++count;
    // Keeps the smallest names in order, whatever order they arrive in, while count includes them
    // all. With a, c, d held, adding b gives a, b, c and drops d; adding e changes nothing but the
    // count.
    const auto at = std::lower_bound(first.begin(), first.end(), name);
    if (static_cast<std::size_t>(at - first.begin()) >= examples)
        return;
    first.insert(at, name);
    if (first.size() > examples)
        first.pop_back();
}

FolderListing list_folder(const fs::path &dir, const std::vector<FilterEntry> &filter, const ListingRules &rules)
{
    std::error_code error;
    if (!fs::is_directory(dir, error))
        throw HostError("no such folder: " + dir.string());
    Walk walk(dir, filter, rules);
    // A failure here ends the import with an error, whereas a subfolder that cannot be listed is
    // merely counted as left out.
    if (!walk.folder({}, error))
        throw HostError("cannot list the folder " + dir.string() + ": " + error.message());
    return walk.result();
}

} // namespace zel_host

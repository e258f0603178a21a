/*
 * Creates a uniquely named folder, writes test files into it and deletes it with the object; a
 * separate helper counts open descriptors.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace lemi::test {

TempDir::TempDir()
{
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, const std::vector<std::uint8_t> &bytes) const
{
    const auto file = path_ / std::filesystem::path(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string TempDir::write(std::string_view name, std::string_view text) const
{
    return write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

int open_descriptor_count()
{
    // The count includes the descriptor the iteration itself holds open, so compare counts rather
    // than expect an exact number.
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace lemi::test

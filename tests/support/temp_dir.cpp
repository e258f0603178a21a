#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <random>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace lemi::test {

namespace {

#ifdef _WIN32

// Windows has no mkdtemp: a random name, taken only when no folder has it yet.
std::filesystem::path new_folder_in(const std::filesystem::path &parent)
{
    std::random_device random;
    for (;;) {
        const auto folder = parent / ("zel-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
}

#else

std::filesystem::path new_folder_in(const std::filesystem::path &parent)
{
    std::string pattern = (parent / "zel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

#endif

} // namespace

TempDir::TempDir() : path_(new_folder_in(std::filesystem::temp_directory_path())) {}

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

#ifdef _WIN32

// Windows' own count, GetProcessHandleCount, is a stub under Wine that says 0: each handle
// value is asked instead. Values are multiples of 4, given from the lowest free one, and a
// test's process holds a few dozen.
int open_descriptor_count()
{
    constexpr std::uintptr_t values_asked = 4096;
    int count = 0;
    for (std::uintptr_t value = 4; value <= 4 * values_asked; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

#else

int open_descriptor_count()
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

#endif

} // namespace lemi::test

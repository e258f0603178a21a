// A private temporary folder for the files a test writes; removed with everything in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lemi::test {

class TempDir {
  public:
    TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    ~TempDir();

    const std::filesystem::path &path() const { return path_; }
    // Writes bytes to name inside the folder and returns the file's full path.
    std::string write(std::string_view name, const std::vector<std::uint8_t> &bytes) const;
    std::string write(std::string_view name, std::string_view text) const;

  private:
    std::filesystem::path path_;
};

// The number of open file descriptors of this process (on Windows, of its handles).
int open_descriptor_count();

} // namespace lemi::test

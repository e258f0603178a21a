// A regular file opened read-only by path; anything else (directory, FIFO, device) does not open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/byte_source.h"

namespace lemi {

// The longest path the plug-in builds: a 512-character folder and a 512-character name.
constexpr std::size_t max_path_length = 1024;

class FileSource final : public ByteSource {
  public:
    FileSource() = default;
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;
    ~FileSource() { close(); }

    // path exactly as given, no padding; a longer one than max_path_length does not open.
    bool open(std::string_view path);
    std::size_t read(std::uint8_t *destination, std::size_t count) override;
    bool rewind() override;

  private:
    void close();

#ifdef _WIN32
    void *handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

} // namespace lemi

// A regular file opened read-only by path; anything else (directory, FIFO, device) does not open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/byte_source.h"
#include "input/system_path.h"

namespace lemi {

class FileSource final : public ByteSource {
  public:
    FileSource() = default;
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;
    ~FileSource() { close(); }

    // Does not allocate, so that running out of memory cannot cut an import short between
    // its files.
    bool open(const SystemPath &path);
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

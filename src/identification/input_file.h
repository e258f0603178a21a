// A regular file opened read-only by path; anything else (directory, FIFO, device) does not open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lemi {

// The longest path the plug-in builds: a 512-character folder and a 512-character name.
constexpr std::size_t max_path_length = 1024;

class InputFile {
  public:
    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile() { close(); }

    // A longer path does not open.
    bool open(std::string_view path);
    bool is_open() const;
    // Reads up to count bytes, fewer only at the end of the file or on a read error.
    std::size_t read(std::uint8_t *destination, std::size_t count);
    bool rewind();
    void close();

  private:
#ifdef _WIN32
    void *handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

} // namespace lemi

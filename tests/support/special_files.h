// What is not a regular file, which no import may open: a pipe, which would block the host
// while no one writes to it, and a device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace lemi::test {

// A pipe with no writer, of the given name. On POSIX a FIFO in the folder; on Windows, where
// pipes live in the system's pipe namespace and not in folders, a named pipe, listening for
// as many clients as asked.
class Pipe {
  public:
    Pipe(const TempDir &folder, std::string_view name, int clients = 1);
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    ~Pipe();

    const std::string &path() const { return path_; }

  private:
    std::string path_;
#ifdef _WIN32
    std::vector<void *> server_ends_;
#endif
};

// A device that opens for reading: /dev/zero, which never ends, on POSIX; NUL on Windows.
#ifdef _WIN32
inline constexpr std::string_view device_path = "\\\\.\\NUL";
#else
inline constexpr std::string_view device_path = "/dev/zero";
#endif

} // namespace lemi::test

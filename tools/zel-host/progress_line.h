// A progress line on stderr (files done of all, MB read, MB/s), drawn only when stderr is a
// terminal, so that logs and pipes receive nothing of it. Within a file it follows the bytes
// the plug-in has read; it is redrawn at most four times a second.
#pragma once

#include "zel-host/read_offset.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zel_host {

class ProgressLine {
  public:
    ProgressLine(int total_files, std::uint64_t total_bytes);
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;
    ~ProgressLine();

    // The plug-in is reading the file at path, of this size.
    void reading(const std::string &path, std::uint64_t bytes);
    void file_done(std::uint64_t bytes);
    // Removes the line before other output goes to the terminal.
    void clear();

  private:
    bool due() const;
    void draw(std::uint64_t bytes_in_file);

    bool enabled_;
    bool shown_ = false;
    int total_files_;
    std::uint64_t total_bytes_;
    int files_ = 0;
    std::uint64_t bytes_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point drawn_;
    std::string reading_;                // the path of the file being read
    std::optional<FileIdentity> identity_; // of that file
};

} // namespace zel_host

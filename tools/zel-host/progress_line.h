// A progress line on stderr (files done of all, MB read, MB/s), drawn only when stderr is a
// terminal, so that logs and pipes receive nothing of it.
#pragma once

#include <chrono>
#include <cstdint>

namespace zel_host {

class ProgressLine {
  public:
    ProgressLine(int total_files, std::uint64_t total_bytes);
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;
    ~ProgressLine();

    void file_done(std::uint64_t bytes);
    // Removes the line before other output goes to the terminal.
    void clear();
    void draw();

  private:
    bool enabled_;
    int total_files_;
    std::uint64_t total_bytes_;
    int files_ = 0;
    std::uint64_t bytes_ = 0;
    std::chrono::steady_clock::time_point started_;
};

} // namespace zel_host

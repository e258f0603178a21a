/*
 * Keeps a single status line current on the terminal: drawn on construction, redrawn after a
 * finished file and erased on destruction. Each redraw returns to the first column and clears the
 * line, so a shorter text leaves no remains of a longer one.
 */
#include "zel-host/progress_line.h"

#include <cstdio>
#include <unistd.h>

namespace zel_host {
namespace {

double megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

ProgressLine::ProgressLine(int total_files, std::uint64_t total_bytes)
    : enabled_(isatty(STDERR_FILENO) == 1), total_files_(total_files), total_bytes_(total_bytes),
      started_(std::chrono::steady_clock::now())
{
    draw();
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::file_done(std::uint64_t bytes)
{
    ++files_;
    bytes_ += bytes;
    draw();
}

void ProgressLine::clear()
{
    if (enabled_)
        std::fputs("\r\033[K", stderr);
}

void ProgressLine::draw()
{
    if (!enabled_)
        return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The average since construction, not the momentary speed; the test avoids dividing by zero on
    // the first draw.
    const double rate = seconds > 0.0 ? megabytes(bytes_) / seconds : 0.0;
    std::fprintf(stderr, "\r\033[Kimporting: %d/%d files, %.1f of %.1f MB, %.1f MB/s", files_, total_files_,
                 megabytes(bytes_), megabytes(total_bytes_), rate);
    std::fflush(stderr);
}

} // namespace zel_host

/*
 * Keeps a single status line on stderr, drawn only when that is a terminal. reading shows the
 * position inside the current file, file_done moves that file into the totals, and due limits how
 * often both redraw.
 */
#include "zel-host/progress_line.h"

#include "zel-host/interruption.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace zel_host {
namespace {

constexpr std::chrono::milliseconds redraw_interval{250};

double megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

ProgressLine::ProgressLine(int total_files, std::uint64_t total_bytes)
    : enabled_(isatty(STDERR_FILENO) == 1), total_files_(total_files), total_bytes_(total_bytes),
      started_(std::chrono::steady_clock::now())
{
    draw(0);
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::reading(const std::string &path, std::uint64_t bytes)
{
    // Tested before any lookup, so frequent calls cost little more than a clock reading.
    if (!enabled_ || !due())
        return;
    // The identity is looked up once per path and kept for later calls, even when none was found.
    if (path != reading_) {
        reading_ = path;
        identity_ = identity_of(path);
    }
    const std::optional<std::uint64_t> offset = identity_ ? read_offset(*identity_) : std::nullopt;
    // An unknown offset counts as 0, and the cap keeps a file from adding more than its own size.
    draw(std::min(offset.value_or(0), bytes));
}

void ProgressLine::file_done(std::uint64_t bytes)
{
    ++files_;
    // Totals grow even when no redraw is due, so the next one catches up.
    bytes_ += bytes;
    // The last file is always shown, however soon it follows the one before.
    if (due() || files_ == total_files_)
        draw(0);
}

void ProgressLine::clear()
{
    if (!shown_)
        return;
    // Returns to the first column and erases to the end of the line, leaving the cursor ready for
    // other output.
    std::fputs("\r\033[K", stderr);
    shown_ = false;
    note_progress_line(false);
}

bool ProgressLine::due() const
{
    return std::chrono::steady_clock::now() - drawn_ >= redraw_interval;
}

void ProgressLine::draw(std::uint64_t bytes_in_file)
{
    if (!enabled_)
        return;
    drawn_ = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(drawn_ - started_).count();
    const std::uint64_t bytes = bytes_ + bytes_in_file;
    const double rate = seconds > 0.0 ? megabytes(bytes) / seconds : 0.0;
    std::fprintf(stderr, "\r\033[Kimporting: %d/%d files, %.1f of %.1f MB, %.1f MB/s", files_, total_files_,
                 megabytes(bytes), megabytes(total_bytes_), rate);
    std::fflush(stderr);
    shown_ = true;
    note_progress_line(true);
}

} // namespace zel_host

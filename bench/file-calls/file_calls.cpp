// zel-file-calls FILE...: what the operating system's file calls of an import cost, apart from
// everything the plug-in does with the bytes. For every file it makes the calls the plug-in
// makes, in the same order and with the same flags: to identify it (open, tell a disk file from
// anything else, read 32 bytes, close) and to read it (open, tell, read it all in 256 KiB
// pieces, close), and prints the median time of each call per file over 100 rounds. Built for
// Linux and for Windows, whose figures under Wine show what its server's round trips cost.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t piece_size = 256 * 1024;
constexpr std::size_t head_size = 32;
constexpr int rounds = 100;

#ifdef _WIN32
using Handle = HANDLE;

Handle open_file(const std::string &path)
{
    std::wstring wide(path.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 1);
    return CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool is_open(Handle file) { return file != INVALID_HANDLE_VALUE; }
bool is_disk_file(Handle file) { return GetFileType(file) == FILE_TYPE_DISK; }

std::size_t read_some(Handle file, unsigned char *into, std::size_t count)
{
    DWORD got = 0;
    return ReadFile(file, into, static_cast<DWORD>(count), &got, nullptr) ? got : 0;
}

void close_file(Handle file) { CloseHandle(file); }
#else
using Handle = int;

Handle open_file(const std::string &path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
bool is_open(Handle file) { return file >= 0; }

bool is_disk_file(Handle file)
{
    struct stat status {};
    const int flags = fcntl(file, F_GETFL);
    return fstat(file, &status) == 0 && S_ISREG(status.st_mode) && flags >= 0 &&
           fcntl(file, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::size_t read_some(Handle file, unsigned char *into, std::size_t count)
{
    const ssize_t got = ::read(file, into, count);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void close_file(Handle file) { ::close(file); }
#endif

enum Step { open_step, tell_step, read_step, close_step, step_count };
constexpr std::array<const char *, step_count> step_names{"open", "tell", "read", "close"};

// Microseconds of each step, one entry per file and round.
struct StepTimes {
    std::array<std::vector<double>, step_count> micros;
};

double micros_since(Clock::time_point &mark)
{
    const Clock::time_point now = Clock::now();
    const double micros = std::chrono::duration<double, std::micro>(now - mark).count();
    mark = now;
    return micros;
}

// False when the file does not open as a disk file.
bool time_calls(const std::string &path, std::size_t read_limit, std::vector<unsigned char> &buffer, StepTimes &times)
{
    Clock::time_point mark = Clock::now();
    const Handle file = open_file(path);
    times.micros[open_step].push_back(micros_since(mark));
    if (!is_open(file))
        return false;
    const bool disk_file = is_disk_file(file);
    times.micros[tell_step].push_back(micros_since(mark));
    // As the plug-in reads: until the count wanted or a read that gives nothing.
    for (std::size_t total = 0; disk_file && total < read_limit;) {
        const std::size_t got = read_some(file, buffer.data(), std::min(buffer.size(), read_limit - total));
        if (got == 0)
            break;
        total += got;
    }
    times.micros[read_step].push_back(micros_since(mark));
    close_file(file);
    times.micros[close_step].push_back(micros_since(mark));
    return disk_file;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void print_times(const char *purpose, const StepTimes &times)
{
    std::printf("%-9s", purpose);
    double sum = 0;
    for (int step = 0; step < step_count; ++step) {
        const double micros = median(times.micros[step]);
        sum += micros;
        std::printf("  %s %8.1f", step_names[step], micros);
    }
    std::printf("  all %8.1f us per file\n", sum);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: zel-file-calls FILE...\n", stderr);
        return 2;
    }
    const std::vector<std::string> paths(argv + 1, argv + argc);
    std::vector<unsigned char> buffer(piece_size);
    StepTimes identify;
    StepTimes read;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string &path : paths)
            if (!time_calls(path, head_size, buffer, identify)) {
                std::fprintf(stderr, "zel-file-calls: %s is no file that opens for reading\n", path.c_str());
                return 1;
            }
        for (const std::string &path : paths)
            time_calls(path, SIZE_MAX, buffer, read);
    }
    print_times("identify", identify);
    print_times("read", read);
    return 0;
}

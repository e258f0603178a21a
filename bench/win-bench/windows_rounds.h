// The DLL's side of a round: zel_win_bench_host running under Wine for the files of one kind,
// asked for one timed import at a time, so that its rounds alternate with the Linux plug-in's.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "zel-bench/input_set.h"
#include "zel-bench/plugin_host.h"

namespace zel_bench {

struct WindowsSide {
    std::string wine;           // the program that runs Windows programs
    std::filesystem::path host; // zel_win_bench_host.exe
    std::filesystem::path dll;  // ZEL.In.Lemi.dll
};

class WindowsHost {
  public:
    // Starts the host for these files; throws when it cannot.
    WindowsHost(const WindowsSide &windows, const KindFiles &files);
    WindowsHost(const WindowsHost &) = delete;
    WindowsHost &operator=(const WindowsHost &) = delete;
    // Ends its input and waits for it.
    ~WindowsHost();

    // One import, timed by the host itself; throws when the host gives no answer.
    ImportTally import(double &seconds);
    // The vector path the DLL named after the last import.
    const std::string &vector_path() const { return vector_path_; }

  private:
    pid_t child_ = -1;
    std::FILE *requests_ = nullptr;
    std::FILE *answers_ = nullptr;
    std::string vector_path_;
};

// The Windows path of a Linux path on Wine's drive Z:, which maps the root folder.
std::string wine_path(const std::filesystem::path &path);

} // namespace zel_bench

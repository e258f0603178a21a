/*
 * Keeps the Windows host program running under Wine as a child process and talks to it over two
 * pipes. The constructor starts it with the DLL, folder and file names as arguments; each import
 * then sends one request line and blocks until the answer line arrives. The destructor ends the
 * child by closing its input.
 */
#include "win-bench/windows_rounds.h"

#include <algorithm>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zel_bench {

namespace {

struct Pipe {
    int read_end = -1;
    int write_end = -1;
};

Pipe make_pipe()
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot create a pipe");
    return {ends[0], ends[1]};
}

} // namespace

WindowsHost::WindowsHost(const WindowsSide &windows, const KindFiles &files)
{
    std::vector<std::string> arguments{windows.wine, wine_path(windows.host), wine_path(windows.dll),
                                       wine_path(files.folder)};
    arguments.insert(arguments.end(), files.names.begin(), files.names.end());
    // These pointers lead into the strings of arguments, which must stay unchanged until the spawn
    // has returned.
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const Pipe requests = make_pipe();
    const Pipe answers = make_pipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, requests.read_end, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers.write_end, STDOUT_FILENO);
    // Runs after the two dup2 actions. A child that kept its own copy of the request pipe's write
    // end would never see the end of its input.
    for (const int end : {requests.read_end, requests.write_end, answers.read_end, answers.write_end})
        posix_spawn_file_actions_addclose(&actions, end);
    const int spawned = posix_spawnp(&child_, windows.wine.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(requests.read_end);
    // With this copy left open, a host that died would leave the reader waiting instead of giving
    // it end of file.
    close(answers.write_end);
    requests_ = fdopen(requests.write_end, "w");
    answers_ = fdopen(answers.read_end, "r");
    if (spawned != 0 || requests_ == nullptr || answers_ == nullptr)
        throw std::runtime_error("cannot start " + windows.wine + " " + windows.host.string());
}

WindowsHost::~WindowsHost()
{
    // Must come before waitpid: the host leaves its loop only at the end of its input.
    std::fclose(requests_);
    std::fclose(answers_);
    int status = 0;
    waitpid(child_, &status, 0);
}

ImportTally WindowsHost::import(double &seconds)
{
    ImportTally tally;
    unsigned long long checksum = 0;
    unsigned long long samples = 0;
    int result = -1;
    char path[32] = {};
    if (std::fputs("import\n", requests_) == EOF || std::fflush(requests_) != 0 ||
        std::fscanf(answers_, "%lf %llu %llu %d ", &seconds, &checksum, &samples, &result) != 4 ||
        std::fgets(path, sizeof path, answers_) == nullptr)
        throw std::runtime_error("the Windows host gave no answer");
    vector_path_ = path; // the rest of the line
    // Strips the line end, whether \n or \r\n; if nothing else is there, npos + 1 wraps to 0 and
    // the string becomes empty.
    vector_path_.erase(vector_path_.find_last_not_of("\r\n") + 1);
    tally.checksum = checksum;
    tally.samples = samples;
    tally.result = result;
    return tally;
}

std::string wine_path(const std::filesystem::path &path)
{
    // Wine by default maps drive Z: to the root directory, so /tmp/survey becomes Z:\tmp\survey.
    std::string windows = "Z:" + std::filesystem::absolute(path).lexically_normal().string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

} // namespace zel_bench

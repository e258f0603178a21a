#include "zel-bench/peak_memory.h"

#include <fstream>
#include <iostream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "zel-bench/plugin_host.h"

extern char **environ;

namespace zel_bench {

namespace {

// VmHWM: the high-water mark of this process's resident set.
std::uint64_t own_peak_kib()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

std::vector<std::string> child_arguments(const std::filesystem::path &plugin, const KindFiles &files)
{
    std::vector<std::string> arguments{"zel-bench", peak_child_command, plugin.string(), files.folder.string()};
    arguments.insert(arguments.end(), files.names.begin(), files.names.end());
    return arguments;
}

// Runs this program again with arguments and gives what it printed.
std::string output_of_child(std::vector<std::string> arguments)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        throw std::runtime_error("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    char chunk[256];
    for (ssize_t got; (got = read(pipe_ends[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, static_cast<std::size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measuring process failed");
    return output;
}

} // namespace

std::uint64_t import_peak_kib(const std::filesystem::path &plugin, const KindFiles &files)
{
    return std::stoull(output_of_child(child_arguments(plugin, files)));
}

int run_peak_child(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    std::vector<std::string> names(argv + 4, argv + argc);
    PluginHost host(argv[2]);
    const ImportTally tally = host.import(argv[3], names);
    if (tally.result != 0)
        return 1;
    std::cout << own_peak_kib() << '\n';
    return 0;
}

} // namespace zel_bench

/*
 * Runs a child process with both output streams joined in one pipe, reads that pipe to its end and
 * only then collects the exit status. Windows programs take the same route, with the Wine command
 * put in front of theirs. A child that cannot be started leaves the exit code at -1.
 */
#include "windows_compare/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char **environ;

namespace lemi::test {

namespace {

std::string read_all(int descriptor)
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(descriptor, chunk, sizeof chunk);
        if (got > 0)
            text.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            return text;
    }
}

int wait_for(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProgramRun run_program(const std::vector<std::string> &arguments)
{
    ProgramRun run;
    int output_pipe[2];
    // The child keeps the pipe only as its streams 1 and 2, since dup2 copies do not inherit
    // close-on-exec.
    if (arguments.empty() || pipe2(output_pipe, O_CLOEXEC) != 0)
        return run;
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, read never reports the end and read_all would block
    // forever.
    close(output_pipe[1]);
    if (spawned == 0) {
        // Draining comes before waiting: a child facing a full pipe blocks in write and would
        // never exit.
        run.output = read_all(output_pipe[0]);
        run.exit_code = wait_for(child);
    } else {
        run.output = "cannot start " + arguments.front();
    }
    close(output_pipe[0]);
    return run;
}

ProgramRun run_under_wine(const std::string &windows_program, const std::vector<std::string> &arguments)
{
    // The final 0 keeps a value the caller's environment already has.
    setenv("WINEDEBUG", "-all", 0);
    // A new prefix would otherwise offer to install Wine's .NET and HTML engines.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
    std::vector<std::string> command{ZEL_WINE, windows_program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_program(command);
}

std::string wine_path(const std::filesystem::path &path)
{
    // For example, /tmp/a/../b.txt becomes Z:\tmp\b.txt.
    std::string windows = "Z:" + std::filesystem::absolute(path).lexically_normal().string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

} // namespace lemi::test

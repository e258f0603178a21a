/*
 * Starts command-line tools as child processes and collects what they print, their exit code and
 * their peak memory. run_tool and run_tool_into share run_with_output, which waits for the child
 * to end and differ in where standard output goes. PausableTool instead leaves the child running
 * so that a test can stop, continue or signal it. Standard error can go to a pseudo-terminal,
 * whose text drain picks up without waiting.
 */
#include "tools/run_tool.h"

#include "support/temp_dir.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable; spawn passes it on so that children
// inherit the environment.
extern char **environ;

namespace lemi::test {
namespace {

// What a terminal received and still holds for its reader.
std::string drain(int terminal)
{
    std::string text;
    char chunk[4096];
    pollfd ready{terminal, POLLIN, 0};
    // The timeout of 0 makes this return as soon as nothing is waiting, so a silent but living
    // child cannot block the test.
    while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
        const ssize_t n = read(terminal, chunk, sizeof chunk);
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

// Starts program with args under the given file actions; 0 when it could not be started.
pid_t spawn(const std::string &program, const std::vector<std::string> &args, const posix_spawn_file_actions_t &actions)
{
    // argv only points into these strings, so argv_text must be complete before the pointers are
    // taken and must live until posix_spawn returns. The list ends with a null pointer.
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : argv_text)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Runs the program with its standard output going to out_path; everything but `out` is filled.
ToolRun run_with_output(const std::string &program, const std::vector<std::string> &args, StandardError err_to,
                        const std::filesystem::path &working_directory, const std::string &out_path)
{
    const TempDir capture;
    const std::string err_path = (capture.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: standard output is opened before the change
    // of directory, so a relative out_path still refers to the caller's directory.
    if (!working_directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, working_directory.c_str());
    int terminal = -1;
    int terminal_side = -1;
    // Should no terminal be available, terminal stays -1 and standard error goes to the file,
    // which is also what the reading below goes by.
    if (err_to == StandardError::terminal && openpty(&terminal, &terminal_side, nullptr, nullptr, nullptr) == 0)
        posix_spawn_file_actions_adddup2(&actions, terminal_side, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ToolRun run;
    const pid_t pid = spawn(program, args, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid != 0) {
        int status = 0;
        rusage usage{};
        // Unlike waitpid, wait4 reports the resource use of just this child; Linux gives ru_maxrss
        // in KiB.
        wait4(pid, &status, 0, &usage);
        // A child ended by a signal has no exit code and yields -1.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peak_memory_kib = usage.ru_maxrss;
        // Read before the terminal is closed, as closing it would discard the text it still holds.
        run.err = terminal >= 0 ? drain(terminal) : file_text(err_path);
    }
    if (terminal >= 0) {
        close(terminal);
        close(terminal_side);
    }
    return run;
}

} // namespace

ToolRun run_tool(const std::string &program, const std::vector<std::string> &args, StandardError err_to,
                 const std::filesystem::path &working_directory)
{
    const TempDir capture;
    const std::string out_path = (capture.path() / "out").string();
    ToolRun run = run_with_output(program, args, err_to, working_directory, out_path);
    run.out = file_text(out_path);
    return run;
}

ToolRun run_tool_into(const std::filesystem::path &out_file, const std::string &program,
                      const std::vector<std::string> &args)
{
    return run_with_output(program, args, StandardError::file, {}, out_file.string());
}

PausableTool::PausableTool(const std::string &program, const std::vector<std::string> &args, StandardError err_to)
{
    int pipe_ends[2];
    // With O_CLOEXEC the child does not inherit the pipe's own descriptors; the copy made by dup2
    // as its standard output stays open.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0)
        return;
    output_ = pipe_ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    if (err_to == StandardError::terminal && openpty(&terminal_, &terminal_side_, nullptr, nullptr, nullptr) == 0)
        posix_spawn_file_actions_adddup2(&actions, terminal_side_, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawn(program, args, actions);
    // The other methods take a positive pid_ to mean a child that has not been waited for.
    pid_ = pid != 0 ? pid : -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent kept this end open, a reader of output_ would never see the end of the
    // data.
    close(pipe_ends[1]);
}

PausableTool::~PausableTool()
{
    if (pid_ > 0)
        signal_and_wait(SIGKILL);
    if (output_ >= 0)
        close(output_);
    if (terminal_ >= 0) {
        close(terminal_);
        close(terminal_side_);
    }
}

bool PausableTool::pause()
{
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child too, so true means that it has really
    // stopped, not merely that the signal was sent. A child that had already ended gives false.
    return pid_ > 0 && kill(pid_, SIGSTOP) == 0 && waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
}

void PausableTool::resume()
{
    kill(pid_, SIGCONT);
}

int PausableTool::signal_and_wait(int signal_number)
{
    if (pid_ <= 0)
        return -1;
    kill(pid_, signal_number);
    // A stopped process acts on signals such as SIGTERM only once it continues, so without this
    // the wait below could last forever after pause().
    kill(pid_, SIGCONT);
    int status = 0;
    waitpid(pid_, &status, 0);
    // The system may reuse the number once the child has been waited for; forgetting it keeps a
    // second call or the destructor from signalling another process.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PausableTool::terminal_text()
{
    // Each call returns only what arrived since the last one.
    return terminal_ >= 0 ? drain(terminal_) : std::string();
}

std::string file_text(const std::filesystem::path &path)
{
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "a\nb\n" and "a\nb" both give two lines, and empty text gives none.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace lemi::test

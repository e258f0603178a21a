// Runs one of the built command-line tools as a user would, and keeps what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lemi::test {

struct ToolRun {
    int exit_code = -1; // -1 when the program did not exit normally
    std::string out;
    std::string err;
    long peak_memory_kib = 0; // the largest resident set the program reached
};

enum class StandardError { file, terminal };

// Runs program with args (no shell), standard input empty, and waits for it. With
// StandardError::terminal its standard error is a pseudo-terminal, as in an interactive shell.
// It runs in working_directory, or, when that is empty, in the test's own.
ToolRun run_tool(const std::string &program, const std::vector<std::string> &args,
                 StandardError err_to = StandardError::file, const std::filesystem::path &working_directory = {});
// The same with standard output left in out_file, for output too large to hold: `out` stays empty.
ToolRun run_tool_into(const std::filesystem::path &out_file, const std::string &program,
                      const std::vector<std::string> &args);

// A tool left running whose standard output is a pipe that nobody reads, so that it cannot get
// far: once the pipe is full it waits in its next write. Standard input is empty; standard
// error is dropped, or with StandardError::terminal kept in a pseudo-terminal. It can be
// paused, to look at what it is doing, and signalled.
class PausableTool {
  public:
    PausableTool(const std::string &program, const std::vector<std::string> &args,
                 StandardError err_to = StandardError::file);
    PausableTool(const PausableTool &) = delete;
    PausableTool &operator=(const PausableTool &) = delete;
    // Kills the tool if it still runs.
    ~PausableTool();

    bool started() const { return pid_ > 0; }
    // Stops the tool and waits until it is stopped; false when it has ended.
    bool pause();
    void resume();
    // Sends the signal, lets a paused tool go on to receive it, and waits for the tool to end;
    // its exit status, -1 when it did not exit.
    int signal_and_wait(int signal_number);
    // What reached the terminal of its standard error so far.
    std::string terminal_text();

  private:
    int pid_ = -1;
    int output_ = -1;
    int terminal_ = -1;
    int terminal_side_ = -1;
};

// The bytes of a file a tool wrote; empty when it cannot be read.
std::string file_text(const std::filesystem::path &path);

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string &text);

} // namespace lemi::test

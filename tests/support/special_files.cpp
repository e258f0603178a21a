/*
 * Creates the special files that tests offer to the plug-in, with one Pipe implementation per
 * platform. The constructor makes the pipe or throws, and the destructor takes it away, so a path
 * is good only while its Pipe lives.
 */
#include "support/special_files.h"

#include <stdexcept>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lemi::test {

#ifdef _WIN32

namespace {

void close_all(std::vector<void *> &ends)
{
    for (void *end : ends)
        CloseHandle(static_cast<HANDLE>(end));
    ends.clear();
}

} // namespace

// The pipe's name takes the folder's, which no other test's has.
Pipe::Pipe(const TempDir &folder, std::string_view name, int clients)
    : path_("\\\\.\\pipe\\" + folder.path().filename().string() + "-" + std::string(name))
{
    for (int client = 0; client < clients; ++client) {
        // Each call adds one server end under the same name, and each end serves one client.
        HANDLE end = CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                      static_cast<DWORD>(clients), 4096, 4096, 0, nullptr);
        if (end == INVALID_HANDLE_VALUE) {
            // The destructor does not run when the constructor throws, so the ends made so far are
            // closed here.
            close_all(server_ends_);
            throw std::runtime_error("cannot create the pipe " + path_);
        }
        server_ends_.push_back(end);
    }
}

Pipe::~Pipe() { close_all(server_ends_); }

#else

// The client count is not used here. mkfifo fails if the name already exists.
Pipe::Pipe(const TempDir &folder, std::string_view name, int) : path_((folder.path() / name).string())
{
    if (mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("cannot create the FIFO " + path_);
}

Pipe::~Pipe() { unlink(path_.c_str()); }

#endif

} // namespace lemi::test

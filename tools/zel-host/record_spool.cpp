/*
 * Holds records in an unlinked temporary file and later copies them to an output. The constructor
 * creates and buffers the file, callers write through stream(), and append_to() flushes, rewinds
 * and copies.
 */
#include "zel-host/record_spool.h"

#include "zel-host/host_error.h"
#include "zel-host/interruption.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel_host {
namespace {

constexpr std::size_t buffer_size = 1 << 16;

std::string reason()
{
    return std::strerror(errno);
}

// Named only for the moment between its creation and its removal, with interruptions held, so
// that nothing of it can be left behind.
std::FILE *open_nameless(const std::filesystem::path &folder)
{
    std::string pattern = (folder / ".zel-host-records.XXXXXX").string();
    const InterruptionsHeld held;
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return nullptr;
    // The open descriptor keeps the data alive without a name; the space is freed when it is
    // closed.
    unlink(pattern.c_str());
    std::FILE *file = fdopen(descriptor, "w+b");
    // fdopen takes over the descriptor only when it succeeds.
    if (file == nullptr)
        close(descriptor);
    return file;
}

} // namespace

void buffer_records(std::FILE *stream)
{
    // setvbuf must come before any other operation on the stream.
    std::setvbuf(stream, nullptr, _IOFBF, buffer_size);
}

RecordSpool::RecordSpool(const std::filesystem::path &folder) : folder_(folder), file_(open_nameless(folder))
{
    if (file_ == nullptr)
        throw HostError("cannot create a file in " + folder.string() + ": " + reason());
    buffer_records(file_);
}

RecordSpool::~RecordSpool()
{
    std::fclose(file_);
}

bool copy_stream(std::FILE *from, OutputFile &to)
{
    std::vector<char> chunk(buffer_size);
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), from)) > 0)
        to.write(chunk.data(), got);
    // fread returns 0 at the end and on an error alike; ferror tells them apart.
    return std::ferror(from) == 0;
}

void RecordSpool::append_to(OutputFile &output)
{
    // The seek is also what allows reading after writing on an update stream.
    const bool copied = std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0 && copy_stream(file_, output);
    if (!copied)
        throw HostError("cannot keep records aside in " + folder_.string() + ": " + reason());
}

} // namespace zel_host

/*
 * Reads the files of a kind one after another through one caller-owned buffer and adds up their
 * content, which gives the cost that imports are compared with. The tally runs on across the
 * files.
 */
#include "zel-bench/read_bound.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace zel_bench {

namespace {

// Eight bytes at a time: each word adds every one of its bytes into the sum's lanes.
std::uint64_t touch(const std::uint8_t *bytes, std::size_t count)
{
    std::uint64_t sum = 0;
    std::size_t at = 0;
    // Whole words first, then what is left: 20 bytes make two words and four single bytes.
    for (; at + 8 <= count; at += 8) {
        std::uint64_t word;
        // memcpy reads the word without asking for alignment or breaking the aliasing rules.
        std::memcpy(&word, bytes + at, sizeof word);
        sum += word;
    }
    for (; at < count; ++at)
        sum += bytes[at];
    return sum;
}

void read_file(const std::filesystem::path &path, std::span<std::uint8_t> buffer, ReadTally &tally)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open " + path.string());
    for (;;) {
        const ssize_t got = read(descriptor, buffer.data(), buffer.size());
        // A read interrupted by a signal is tried again. Zero is the end of the file; another
        // error also ends the loop, and the short byte total then makes run_kind throw.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        tally.bytes += static_cast<std::uint64_t>(got);
        tally.byte_sum += touch(buffer.data(), static_cast<std::size_t>(got));
    }
    close(descriptor);
}

} // namespace

ReadTally read_all(const KindFiles &files, AlignedBuffer &buffer)
{
    ReadTally tally;
    for (const std::string &name : files.names)
        read_file(files.folder / name, buffer.bytes(), tally);
    return tally;
}

} // namespace zel_bench

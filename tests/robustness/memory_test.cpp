// An import whose catalogue cannot be had: the plug-in returns 1 and calls nothing of the host,
// and the host lives on. Run in a child process whose address space is capped just above what
// it uses, so that the catalogue's allocation is the one that fails.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "robustness/robust_host.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_ADDRESS_SANITIZER 1
#endif
#endif

namespace lemi::test {
namespace {

std::uint64_t address_space_in_use()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// The child's exit status: 0 when the import returned 1 and the host saw no call.
int import_without_memory()
{
    FakeHost host(loaded_plugin().exports());
    if (host.init() != 0)
        return 2;
    // Two million names of 500 characters: a catalogue of more than a gigabyte.
    const std::string name = std::string(496, 'n') + ".b01";
    const std::vector<const char *> names(2'000'000, name.c_str());
    IMPORT_REQUEST request{};
    request.base_directory = "/nowhere";
    request.file_count = static_cast<std::int32_t>(names.size());
    request.file_names = names.data();
    const rlimit cap{address_space_in_use() + (256u << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        return 3;
    const std::int32_t result = host.import_request(&request);
    return result == 1 && host.calls().empty() ? 0 : 4;
}

TEST(Memory, AnImportThatCannotHaveItsCatalogueReturnsOneAndCallsNothing)
{
#ifdef ZEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any cap leaves";
#endif
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(import_without_memory());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace lemi::test

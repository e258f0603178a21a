/*
 * Lays a block of memory against the end of its readable pages, with an inaccessible page behind
 * it, and copies texts into such blocks.
 */
#include "robustness/guarded_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace lemi::test {

GuardedBytes::GuardedBytes(std::size_t size) : size_(size)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // For 5000 bytes and pages of 4096 this gives 2 + 1 = 3 data pages, and the block starts at
    // 12288 - 5000 = 7288. The extra page keeps a readable page before the guard even for size 0.
    const std::size_t data_pages = (size + page - 1) / page + 1;
    mapping_size_ = (data_pages + 1) * page;
    mapping_ = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED)
        throw std::runtime_error("cannot map guarded memory");
    auto *guard = static_cast<std::uint8_t *>(mapping_) + data_pages * page;
    if (mprotect(guard, page, PROT_NONE) != 0)
        throw std::runtime_error("cannot protect the guard page");
    first_ = guard - size;
}

GuardedBytes::~GuardedBytes() { munmap(mapping_, mapping_size_); }

GuardedText::GuardedText(std::string_view text, bool terminated) : memory_(text.size() + (terminated ? 1 : 0))
{
    std::copy(text.begin(), text.end(), memory_.chars());
    if (terminated)
        memory_.chars()[text.size()] = '\0';
}

} // namespace lemi::test

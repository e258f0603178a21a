/*
 * Takes the buffer's memory from aligned_alloc and gives it back through the deleter of its
 * unique_ptr.
 */
#include "zel-bench/aligned_buffer.h"

#include <cstdlib>
#include <new>

namespace zel_bench {

namespace {

std::uint8_t *allocate(std::size_t size)
{
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t rounded = (size + AlignedBuffer::alignment - 1) / AlignedBuffer::alignment * AlignedBuffer::alignment;
    // A size of 100 reserves 128 bytes here, while bytes() still spans 100.
    void *p = std::aligned_alloc(AlignedBuffer::alignment, rounded);
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<std::uint8_t *>(p);
}

} // namespace

// Memory from aligned_alloc must be released with free, not delete.
void AlignedBuffer::Free::operator()(std::uint8_t *p) const { std::free(p); }

AlignedBuffer::AlignedBuffer(std::size_t size) : size_(size), data_(allocate(size)) {}

} // namespace zel_bench

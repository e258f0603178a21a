// A heap buffer whose first byte lies on a 64-byte boundary: the kernel copies into such a
// buffer several times faster than into one at a 16-byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace zel_bench {

class AlignedBuffer {
  public:
    static constexpr std::size_t alignment = 64;

    explicit AlignedBuffer(std::size_t size);

    std::span<std::uint8_t> bytes() { return {data_.get(), size_}; }

  private:
    struct Free {
        void operator()(std::uint8_t *p) const;
    };
    std::size_t size_;
    std::unique_ptr<std::uint8_t, Free> data_;
};

} // namespace zel_bench

// Bytes already in memory, read like a file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "input/byte_source.h"

namespace lemi {

// Holds a view, not a copy: the bytes must stay in place for as long as this source is read.
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t read(std::uint8_t *destination, std::size_t count) override
    {
        // at_ never passes the size, so the subtraction cannot wrap; at the end it gives 0 and
        // nothing is copied.
        const std::size_t taken = std::min(count, bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, taken, destination);
        at_ += taken;
        return taken;
    }

    bool rewind() override
    {
        at_ = 0;
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

} // namespace lemi

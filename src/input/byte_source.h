// Where a reader's bytes come from: a file or a block of memory, read from its start on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lemi {

class ByteSource {
  public:
    // Copies up to count bytes to destination and moves past them; fewer only at the end of
    // the data or on a read error.
    virtual std::size_t read(std::uint8_t *destination, std::size_t count) = 0;
    // Back to the first byte; false when the source cannot go back.
    virtual bool rewind() = 0;

  protected:
    ByteSource() = default;
    ByteSource(const ByteSource &) = default;
    ByteSource &operator=(const ByteSource &) = default;
    ~ByteSource() = default;
};

} // namespace lemi

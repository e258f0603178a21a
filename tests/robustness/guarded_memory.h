// Host memory that ends directly in front of a page the process may neither read nor write, so
// that the plug-in touching one byte past the end faults at once (with or without sanitizers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lemi::test {

class GuardedBytes {
  public:
    explicit GuardedBytes(std::size_t size);
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;
    ~GuardedBytes();

    std::uint8_t *data() const { return first_; }
    char *chars() const { return reinterpret_cast<char *>(first_); }
    std::size_t size() const { return size_; }

  private:
    void *mapping_ = nullptr;
    std::size_t mapping_size_ = 0;
    std::uint8_t *first_ = nullptr;
    std::size_t size_ = 0;
};

// A host text whose last character is the last readable byte: no terminator follows unless
// `terminated`, in which case a zero byte is that last byte.
class GuardedText {
  public:
    GuardedText(std::string_view text, bool terminated);
    const char *c_str() const { return memory_.chars(); }

  private:
    GuardedBytes memory_;
};

} // namespace lemi::test

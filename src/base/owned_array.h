// A heap array that reports a failed allocation instead of throwing: the plug-in takes every
// piece of heap memory this way, so that nothing in it needs exceptions.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace lemi {

template <typename T> class OwnedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(alignof(T) <= alignof(std::max_align_t));

  public:
    OwnedArray() = default;
    OwnedArray(const OwnedArray &) = delete;
    OwnedArray &operator=(const OwnedArray &) = delete;
    OwnedArray(OwnedArray &&other) noexcept
        : items_(std::exchange(other.items_, nullptr)), size_(std::exchange(other.size_, 0))
    {
    }
    OwnedArray &operator=(OwnedArray &&other) noexcept
    {
        std::swap(items_, other.items_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~OwnedArray() { std::free(items_); }

    // count value-initialised items in place of the present ones; false, holding nothing, when
    // the memory cannot be had.
    bool allocate(std::size_t count)
    {
        std::free(std::exchange(items_, nullptr));
        size_ = 0;
        if (count == 0)
            return true;
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            return false;
        void *memory = std::malloc(count * sizeof(T));
        if (memory == nullptr)
            return false;
        items_ = static_cast<T *>(memory);
        std::uninitialized_value_construct_n(items_, count);
        size_ = count;
        return true;
    }

    T *data() { return items_; }
    const T *data() const { return items_; }
    std::size_t size() const { return size_; }
    T &operator[](std::size_t i) { return items_[i]; }
    const T &operator[](std::size_t i) const { return items_[i]; }
    std::span<T> items() { return {items_, size_}; }
    std::span<const T> items() const { return {items_, size_}; }

  private:
    T *items_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace lemi

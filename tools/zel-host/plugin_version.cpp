/*
 * Finds the loaded object that contains a given address and reads the version text from its notes.
 * dl_iterate_phdr passes the loaded objects to look_at one by one; a Search carries the address in
 * and the version out. Once the object is found, its note segments are walked in memory and the
 * file on disk is not opened.
 */
#include "zel-host/plugin_version.h"

#include <cstdint>
#include <cstring>
#include <link.h>

namespace zel_host {
namespace {

constexpr char note_owner[] = "ZEL";
constexpr std::uint32_t version_note_type = 1;

struct Search {
    std::uintptr_t address;
    std::optional<std::string> version;
};

// Copies the bytes instead of casting the pointer, which avoids alignment and aliasing trouble;
// the word is read in the machine's own byte order.
std::uint32_t word_at(const unsigned char *p)
{
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Rounds up to a multiple of the alignment, which must not be zero: 5 with alignment 4 gives 8 / 4
// * 4 = 8.
std::size_t padded(std::size_t size, std::size_t alignment)
{
    return (size + alignment - 1) / alignment * alignment;
}

// Walks the notes of one segment: a header of name size, description size and type, then the
// name and the description, each padded to the segment's alignment.
std::optional<std::string> version_in(const unsigned char *notes, std::size_t size, std::size_t alignment)
{
    std::size_t at = 0;
    while (size - at >= 12) {
        const std::size_t name_size = word_at(notes + at);
        const std::size_t description_size = word_at(notes + at + 4);
        const std::uint32_t type = word_at(notes + at + 8);
        const std::size_t name_at = at + 12;
        const std::size_t description_at = name_at + padded(name_size, alignment);
        // Tested before the name or description is touched. Comparing with the space left, rather
        // than adding the two sizes, cannot overflow; a note that runs past the segment ends the
        // walk with no version.
        if (description_at > size || size - description_at < description_size)
            return std::nullopt;
        // The owner's size is 4, not 3, because the terminating zero counts on both sides.
        const bool ours = type == version_note_type && name_size == sizeof note_owner &&
                          std::memcmp(notes + name_at, note_owner, sizeof note_owner) == 0;
        if (ours) {
            const auto *text = reinterpret_cast<const char *>(notes + description_at);
            // The description may lack a terminator, so its size bounds the text; a zero byte ends
            // it sooner.
            return std::string(text, strnlen(text, description_size));
        }
        at = description_at + padded(description_size, alignment);
    }
    return std::nullopt;
}

bool holds(const dl_phdr_info &object, std::uintptr_t address)
{
    for (int k = 0; k < object.dlpi_phnum; ++k) {
        const ElfW(Phdr) &segment = object.dlpi_phdr[k];
        const std::uintptr_t start = object.dlpi_addr + segment.p_vaddr;
        // The subtraction is valid only after address >= start has held. The memory size is used,
        // so zero-initialised data beyond the file's contents also counts as inside.
        if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz)
            return true;
    }
    return false;
}

int look_at(dl_phdr_info *object, std::size_t, void *data)
{
    auto &search = *static_cast<Search *>(data);
    if (!holds(*object, search.address))
        return 0;
    // Ends at the first note segment that yields a version. An alignment below 8, zero included,
    // is taken as 4, which keeps padded() from dividing by zero.
    for (int k = 0; k < object->dlpi_phnum && !search.version; ++k) {
        const ElfW(Phdr) &segment = object->dlpi_phdr[k];
        if (segment.p_type == PT_NOTE)
            search.version = version_in(reinterpret_cast<const unsigned char *>(object->dlpi_addr + segment.p_vaddr),
                                        segment.p_memsz, segment.p_align >= 8 ? 8 : 4);
    }
    // Non-zero stops the iteration: the right object has been seen, with or without a note, and no
    // other can hold the address.
    return 1;
}

} // namespace

std::optional<std::string> version_note_of(const void *address_in_library)
{
    Search search{reinterpret_cast<std::uintptr_t>(address_in_library), std::nullopt};
    dl_iterate_phdr(&look_at, &search);
    return search.version;
}

} // namespace zel_host

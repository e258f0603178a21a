// The Linux plug-in's section, found through the section headers of its file, read in its
// loaded image.
#include "zel-bench/vector_path.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <link.h>
#include <vector>

#include "zel/vector_path.h"

namespace zel_bench {

namespace {

// Reads raw bytes over value, so T must be a plain structure laid out as in the file. A short read
// gives false.
template <typename T> bool read_at(std::ifstream &file, std::uint64_t offset, T &value)
{
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file.read(reinterpret_cast<char *>(&value), sizeof value));
}

// The section's address in the image, 0 when the file has none of that name.
std::uint64_t section_address(const char *path, const char *wanted)
{
    std::ifstream file(path, std::ios::binary);
    ElfW(Ehdr) header{};
    // A file that could not be opened also ends here, since the read fails.
    if (!read_at(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return 0;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    // Steps by the entry size the header states, not by the size of the structure.
    for (std::size_t k = 0; k < sections.size(); ++k)
        if (!read_at(file, header.e_shoff + k * header.e_shentsize, sections[k]))
            return 0;
    // The index of the name table comes from the file and must be checked before it is used below.
    if (header.e_shstrndx >= sections.size())
        return 0;
    // The extra zero byte ends the last name inside the buffer even when the table itself does
    // not.
    std::vector<char> names(sections[header.e_shstrndx].sh_size + 1, '\0');
    file.seekg(static_cast<std::streamoff>(sections[header.e_shstrndx].sh_offset));
    file.read(names.data(), static_cast<std::streamsize>(names.size() - 1));
    for (const ElfW(Shdr) &section : sections)
        if (section.sh_name < names.size() && std::strcmp(names.data() + section.sh_name, wanted) == 0)
            return section.sh_addr;
    return 0;
}

} // namespace

std::string vector_path_of(const lemi::tools::PluginLibrary &library)
{
    Dl_info image{};
    // Any address inside the plug-in will do: dladdr gives the file it was loaded from and its
    // load base.
    if (dladdr(reinterpret_cast<const void *>(library.exports().import), &image) == 0)
        return "not named";
    const std::uint64_t address = section_address(image.dli_fname, ZEL_VECTOR_PATH_ELF_SECTION);
    if (address == 0)
        return "not named";
    // Section addresses in a shared object are relative to its load base, so base plus address is
    // where the bytes lie in memory.
    const char *name = static_cast<const char *>(image.dli_fbase) + address;
    // The length is capped, so a name that fills the whole field needs no terminating zero.
    return std::string(name, strnlen(name, ZEL_VECTOR_PATH_SIZE));
}

} // namespace zel_bench

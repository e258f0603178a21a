// The plug-in's version as an ELF note (owner "ZEL", type 1) in the Linux build, which has no
// version resource: a host finds it in the loaded image through the program headers.
#include <cstdint>

namespace {

constexpr char version[] = ZEL_PLUGIN_VERSION;

struct VersionNote {
    std::uint32_t name_size = 4;
    std::uint32_t description_size = (sizeof version + 3) / 4 * 4;
    std::uint32_t type = 1;
    char name[4] = {'Z', 'E', 'L', '\0'};
    char description[(sizeof version + 3) / 4 * 4] = {};
};

constexpr VersionNote make_note()
{
    VersionNote note;
    for (std::uint32_t k = 0; k < sizeof version; ++k)
        note.description[k] = version[k];
    return note;
}

[[gnu::section(".note.zel.version"), gnu::used, gnu::aligned(4)]] const VersionNote version_note = make_note();

} // namespace

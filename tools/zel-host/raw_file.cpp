#include "base/little_endian.h"
#include "zel-host/output_file.h"
#include "zel-host/recording_files.h"

#include <array>
#include <cstdint>

namespace zel_host {

std::filesystem::path write_raw_recording(const std::filesystem::path &folder, const Recording &recording, bool force)
{
    const std::filesystem::path path = folder / (recording.name + ".bin");
    OutputFile out(path, force);
    out.write(recording.header_block.data(), recording.header_block.size());
    std::array<std::uint8_t, 4 * 4096> chunk;
    std::size_t used = 0;
    for (const float value : recording.rows) {
        lemi::store_f32_le(chunk.data() + used, value);
        used += 4;
        if (used == chunk.size()) {
            out.write(chunk.data(), used);
            used = 0;
        }
    }
    out.write(chunk.data(), used);
    out.commit();
    return path;
}

} // namespace zel_host

// Files named by a path given whole, as the tests name them. The plug-in itself opens only the
// paths it builds into its own state; here the large SystemPath is taken from the heap.
#pragma once

#include <memory>
#include <string_view>

#include "boundary/formats.h"
#include "input/file_source.h"
#include "input/system_path.h"

namespace lemi {

inline bool open_whole_path(FileSource &file, std::string_view path)
{
    const auto built = std::make_unique<SystemPath>();
    return build_path(*built, path) && file.open(*built);
}

inline RecordingIdentity identify_file(std::string_view path, FileKind kind)
{
    const auto built = std::make_unique<SystemPath>();
    if (!build_path(*built, path))
        return {};
    return identify_file(*built, kind);
}

} // namespace lemi

// A folder of generated recordings shared by the zel-host tests: the bundled example set, one
// file that fits the plug-in's filter but is no recording, and one file outside the filter.
#pragma once

#include "lemi-synth/synth.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lemi::test {

constexpr std::uint64_t example_seed = 7;
constexpr const char *unreadable_name = "L099_230105.b01"; // 10 bytes: no complete record header
constexpr const char *foreign_name = "notes.txt";

struct ExampleFolder {
    TempDir dir;
    std::vector<synth::LoggerFile> files = synth::example_files(example_seed);

    ExampleFolder();
    // Every file name zel-host picks up by the filter, in name order.
    std::vector<std::string> importable_names() const;
};

// What the plug-in hands a host for one recording, seen directly through its exports.
struct PluginRecording {
    std::vector<std::uint8_t> header;
    std::vector<float> values;
};

std::vector<PluginRecording> recordings_from_plugin(const ExampleFolder &folder);

// An instant as ISO 8601 text, formatted by the C library rather than by the tools.
std::string utc_text(std::int64_t seconds);

} // namespace lemi::test

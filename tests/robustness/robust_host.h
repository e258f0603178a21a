// What the robustness tests share: the loaded plug-in, imports whose request lies wholly in
// guarded memory, and the host's view of what arrived.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_host.h"

namespace lemi::test {

PluginLibrary &loaded_plugin();

// ZEL_Import of a request whose record, name list and texts each end right before a guard
// page, the texts with their zero byte: the import proves it reads no byte beyond them.
std::int32_t guarded_import(FakeHost &host, std::string_view base_directory, const std::vector<std::string> &names);

std::vector<std::string> message_texts(const FakeHost &host);
// The header's format code: 1 for a LEMI-424 recording, 2 for LEMI-417.
std::int16_t header_format(const HostCall &put_header);

// Creates directories below root so that the returned path, root included, has exactly
// `length` characters; no component is longer than 200.
std::filesystem::path directory_of_length(const std::filesystem::path &root, std::size_t length);
// A relative name of exactly `length` characters below base that ends in leaf; its directories
// are created.
std::string nested_name(const std::filesystem::path &base, std::size_t length, std::string_view leaf);

} // namespace lemi::test

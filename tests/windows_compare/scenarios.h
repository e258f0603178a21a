// The imports both hosts run: fixture files of both kinds, and how the host answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lemi::test {

struct FixtureFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct Scenario {
    std::string name;
    std::vector<FixtureFile> files; // imported in this order of names
    int refuse_header_at = 0;
    int refuse_samples_at = 0;
    int stop_at_message = 0;
    std::int32_t import_value = 4711;
    bool with_callback = true;
    bool with_value_out = true;
};

std::vector<Scenario> comparison_scenarios();

// The scenario's host answers as options of the Windows test host's import command.
std::vector<std::string> windows_host_options(const Scenario &scenario);

} // namespace lemi::test

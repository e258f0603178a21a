// The calls an import must bring to the host, built from what each file holds, and their check
// against what the fake host recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_host.h"

namespace lemi::test {

// Consecutive samples of one file that belong to one recording.
struct ExpectedRun {
    std::optional<std::vector<std::uint8_t>> header{}; // set: the run starts a new recording
    std::vector<float> rows{};                         // 7 values per sample
};

// What one file of an import must bring, in catalogue order: its runs, then its message.
struct ExpectedFile {
    std::vector<ExpectedRun> runs{};
    std::string message{};
};

// A plain reading of a well-formed LEMI-424 file of full lines, for files the tests did not
// write: one recording from each of the lines numbered in run_starts (from 0, blank lines
// not counted) on.
ExpectedFile expected_text_file(const std::string &path, const std::string &message,
                                const std::vector<std::size_t> &run_starts = {0});

// The whole file as text.
std::string read_text(const std::string &path);

// Blocks of up to 960 samples, each file's first block fresh, and a new recording offering
// the rows gathered before it first.
std::vector<HostCall> expected_calls(const std::vector<ExpectedFile> &files);

// Call by call: kinds, headers, sample counts, every value bit for bit, message indexes and texts.
void expect_calls(const std::vector<HostCall> &actual, const std::vector<ExpectedFile> &files);

} // namespace lemi::test

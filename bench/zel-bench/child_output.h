// Runs a program and gives what it printed on its standard output.
#pragma once

#include <string>
#include <vector>

namespace zel_bench {

// program is found on PATH unless it holds a "/"; arguments start with argv[0]. Throws
// when the program cannot be started or does not exit with 0.
std::string output_of(const std::string &program, std::vector<std::string> arguments);

} // namespace zel_bench

// Calls a stdcall function with a list of 32-bit arguments and measures what it leaves on
// the stack: a stdcall callee removes all of its arguments, so anything left over (a cdecl
// callee, or a wrong argument size) is a broken export.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace lemi::windows_host {

struct StdcallResult {
    std::uint32_t value;     // the callee's EAX
    std::int32_t bytes_left; // stack bytes the callee did not remove; 0 for a correct stdcall
};

// The call runs on a stack that is only 4-byte aligned, the least a Windows caller promises.
StdcallResult invoke_stdcall(const void *function, std::initializer_list<std::uint32_t> arguments);

// A pointer as the 32-bit argument word it is on this platform.
std::uint32_t argument(const void *pointer);

} // namespace lemi::windows_host

#include "windows/stdcall_invoke.h"

#include <bit>

namespace {

// Cdecl: moves the stack pointer to 4 past a multiple of 16, pushes the arguments right to
// left, calls, and stores how far the stack pointer stayed below where a stdcall callee must
// leave it. The 64 bytes of room take up to 14 arguments. EBX, ESI, EDI and EBP are
// callee-saved, so they survive the call.
__attribute__((naked)) std::uint32_t invoke_on_unaligned_stack(const void * /*function*/,
                                                               const std::uint32_t * /*arguments*/,
                                                               std::int32_t /*count*/,
                                                               std::int32_t * /*bytes_left*/)
{
    asm(R"(
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    leal -64(%esp), %eax
    andl $-16, %eax
    leal 4(%eax,%ecx,4), %esp
    movl %esp, %edi
1:
    testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:
    call *8(%ebp)
    movl %edi, %ecx
    subl %esp, %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
}

} // namespace

namespace lemi::windows_host {

StdcallResult invoke_stdcall(const void *function, std::initializer_list<std::uint32_t> arguments)
{
    StdcallResult result{};
    result.value = invoke_on_unaligned_stack(function, arguments.begin(),
                                             static_cast<std::int32_t>(arguments.size()), &result.bytes_left);
    return result;
}

std::uint32_t argument(const void *pointer)
{
    return std::bit_cast<std::uint32_t>(pointer);
}

} // namespace lemi::windows_host

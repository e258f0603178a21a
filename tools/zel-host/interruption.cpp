#include "zel-host/interruption.h"

#include "zel-host/host_error.h"

#include <array>
#include <unistd.h>

namespace zel_host {
namespace {

// The files of the recording being written: one per output kind, an archive's day file per
// channel, and room to spare.
std::array<const char *, 24> temporaries{};

sigset_t interruption_signals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// Only async-signal-safe calls: unlink and _exit.
extern "C" void on_interruption(int signal_number)
{
    for (const char *path : temporaries)
        if (path != nullptr)
            unlink(path);
    _exit(128 + signal_number);
}

} // namespace

void remove_temporaries_on_interruption()
{
    struct sigaction action {};
    action.sa_handler = &on_interruption;
    action.sa_mask = interruption_signals();
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

InterruptionsHeld::InterruptionsHeld()
{
    const sigset_t signals = interruption_signals();
    sigprocmask(SIG_BLOCK, &signals, &previous_);
}

InterruptionsHeld::~InterruptionsHeld()
{
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void track_temporary(const char *path)
{
    for (const char *&slot : temporaries)
        if (slot == nullptr) {
            slot = path;
            return;
        }
    throw HostError("too many output files open at once");
}

void forget_temporary(const char *path)
{
    for (const char *&slot : temporaries)
        if (slot == path)
            slot = nullptr;
}

} // namespace zel_host

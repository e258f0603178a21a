#include "zel-host/interruption.h"

#include "zel-host/host_error.h"

#include <array>
#include <unistd.h>

namespace zel_host {
namespace {

// The files of the recording being written: one per output kind, an archive's day file per
// channel, and room to spare.
std::array<const char *, 24> temporaries{};
volatile std::sig_atomic_t files_read = 0;
volatile std::sig_atomic_t progress_line_shown = 0;

sigset_t interruption_signals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

void write_text(const char *text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, length);
}

// The notice, composed without the C library's formatting, which a signal handler must not use.
void write_notice()
{
    char count[24];
    char *digits = count + sizeof count;
    *--digits = '\0';
    long n = files_read;
    do {
        *--digits = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    if (progress_line_shown != 0)
        write_text("\n");
    write_text("zel-host: interrupted: ");
    write_text(digits);
    write_text(" files read, unfinished outputs removed\n");
}

// Only async-signal-safe calls: unlink, write and _exit.
extern "C" void on_interruption(int signal_number)
{
    for (const char *path : temporaries)
        if (path != nullptr)
            unlink(path);
    write_notice();
    _exit(128 + signal_number);
}

} // namespace

void remove_temporaries_on_interruption()
{
    struct sigaction action {};
    action.sa_handler = &on_interruption;
    // While one of the two signals is handled the other waits as well, so the clean-up is not
    // entered twice.
    action.sa_mask = interruption_signals();
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

InterruptionsHeld::InterruptionsHeld()
{
    const sigset_t signals = interruption_signals();
    sigprocmask(SIG_BLOCK, &signals, &previous_);
}

// Puts back the saved mask instead of unblocking, so an inner hold does not end an outer one.
InterruptionsHeld::~InterruptionsHeld()
{
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void note_file_read()
{
    files_read = files_read + 1;
}

void note_progress_line(bool shown)
{
    progress_line_shown = shown ? 1 : 0;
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

// Compares addresses, not characters: pass the very pointer that was tracked.
void forget_temporary(const char *path)
{
    for (const char *&slot : temporaries)
        if (slot == path)
            slot = nullptr;
}

} // namespace zel_host

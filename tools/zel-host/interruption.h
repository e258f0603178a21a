// Ctrl-C (SIGINT) or SIGTERM during an import ends zel-host at once with status 130 or 143,
// after removing the temporary output files it has open: a final name only ever holds a whole
// file, and nothing partial is left beside it. It says so on stderr, on a line of its own:
// "zel-host: interrupted: N files read, unfinished outputs removed".
#pragma once

#include <csignal>

namespace zel_host {

// Installs the handlers of both signals.
void remove_temporaries_on_interruption();

// While it lives, both signals wait, so that a temporary file and its registration come and go
// together.
class InterruptionsHeld {
  public:
    InterruptionsHeld();
    InterruptionsHeld(const InterruptionsHeld &) = delete;
    InterruptionsHeld &operator=(const InterruptionsHeld &) = delete;
    ~InterruptionsHeld();

  private:
    sigset_t previous_;
};

// What the notice of an interruption tells: the files the plug-in has finished, and whether a
// progress line is drawn that is to be ended first.
void note_file_read();
void note_progress_line(bool shown);

// The path must stay valid until it is forgotten; both are called with interruptions held.
// Throws HostError when too many temporaries are open at once.
void track_temporary(const char *path);
void forget_temporary(const char *path);

} // namespace zel_host

// libmseed tells of its problems in its own log, by default on standard error beside zel-host's
// messages. Kept here instead, the last of them becomes part of zel-host's own message, which
// names the file and what was being done.
#pragma once

#include <string>

namespace zel_host {

// Routes libmseed's diagnostics here; may be called any number of times.
void keep_libmseed_messages();
// The text with libmseed's last diagnostic since the previous call added in brackets, if any.
std::string with_libmseed_message(const std::string &text);

} // namespace zel_host

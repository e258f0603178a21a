/*
 * Collects libmseed's diagnostics in one string, each replacing the one before, until
 * with_libmseed_message takes it out to complete an error text.
 */
#include "zel-host/libmseed_messages.h"

#include <libmseed.h>

namespace zel_host {
namespace {

std::string last_message;

extern "C" void keep_message(char *message)
{
    last_message = message;
    while (!last_message.empty() && (last_message.back() == '\n' || last_message.back() == ' '))
        last_message.pop_back();
}

} // namespace

void keep_libmseed_messages()
{
    ms_loginit(nullptr, nullptr, &keep_message, "");
}

std::string with_libmseed_message(const std::string &text)
{
    std::string message;
    // The swap empties the store, so a message is reported once.
    message.swap(last_message);
    return message.empty() ? text : text + " (" + message + ")";
}

} // namespace zel_host

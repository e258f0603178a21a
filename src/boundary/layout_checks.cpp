// The records shared with the host: the classic 32-bit layout, and its pointer-widened form.
#include <cstddef>

#include "zel/plugin_api.h"

namespace {

constexpr std::size_t word = sizeof(void *);
static_assert(word == 4 || word == 8);

// On 4-byte pointers exactly the tabled offsets; on 8-byte pointers every pointer field and
// every unread field is pointer-sized and aligned.
constexpr std::size_t p(std::size_t offset_32, std::size_t offset_64)
{
    return word == 4 ? offset_32 : offset_64;
}

static_assert(sizeof(PLUGIN_INFO) == p(32, 48));
static_assert(offsetof(PLUGIN_INFO, record_size) == 0);
static_assert(offsetof(PLUGIN_INFO, interface_version) == 4);
static_assert(offsetof(PLUGIN_INFO, short_name) == p(8, 8));
static_assert(offsetof(PLUGIN_INFO, long_name) == p(12, 16));
static_assert(offsetof(PLUGIN_INFO, file_filter) == p(16, 24));
static_assert(offsetof(PLUGIN_INFO, format_name) == p(20, 32));
static_assert(offsetof(PLUGIN_INFO, plugin_flags) == p(24, 40));
static_assert(offsetof(PLUGIN_INFO, reserved) == p(28, 44));

static_assert(sizeof(IMPORT_REQUEST) == p(40, 80));
static_assert(offsetof(IMPORT_REQUEST, unused_0) == 0);
static_assert(offsetof(IMPORT_REQUEST, base_directory) == p(4, 8));
static_assert(offsetof(IMPORT_REQUEST, file_count) == p(8, 16));
static_assert(offsetof(IMPORT_REQUEST, file_names) == p(12, 24));
static_assert(offsetof(IMPORT_REQUEST, unused_16) == p(16, 32));
static_assert(offsetof(IMPORT_REQUEST, unused_20) == p(20, 40));
static_assert(offsetof(IMPORT_REQUEST, unused_24) == p(24, 48));
static_assert(offsetof(IMPORT_REQUEST, message_callback) == p(28, 56));
static_assert(offsetof(IMPORT_REQUEST, message_user_data) == p(32, 64));
static_assert(offsetof(IMPORT_REQUEST, import_value_out) == p(36, 72));

static_assert(sizeof(int32_t) == 4 && sizeof(ZEL_HOST_FN) == word &&
              sizeof(ZEL_MESSAGE_CALLBACK) == word);

} // namespace

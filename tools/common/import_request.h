// An import request as host-side tools make one: the names of files in a folder, as the
// plug-in takes them, and where its messages and its final value go. It keeps the texts it
// points to, so it lives as long as the ZEL_Import call that reads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "zel/plugin_api.h"

namespace lemi::tools {

// The names as the zero-terminated texts the plug-in reads; they point into names.
inline std::vector<const char *> name_pointers_of(const std::vector<std::string> &names)
{
    std::vector<const char *> pointers;
    pointers.reserve(names.size());
    for (const std::string &name : names)
        pointers.push_back(name.c_str());
    return pointers;
}

class ImportRequest {
  public:
    ImportRequest(const std::filesystem::path &folder, const std::vector<std::string> &names,
                  ZEL_MESSAGE_CALLBACK callback, void *user_data, std::int32_t *value_out)
        : folder_(folder.string()), names_(name_pointers_of(names))
    {
        request_.base_directory = folder_.c_str();
        request_.file_count = static_cast<std::int32_t>(names_.size());
        request_.file_names = names_.data();
        request_.message_callback = callback;
        request_.message_user_data = user_data;
        request_.import_value_out = value_out;
    }
    ImportRequest(const ImportRequest &) = delete;
    ImportRequest &operator=(const ImportRequest &) = delete;

    const IMPORT_REQUEST *get() const { return &request_; }

  private:
    std::string folder_;
    std::vector<const char *> names_; // point into the caller's names
    IMPORT_REQUEST request_{};
};

} // namespace lemi::tools

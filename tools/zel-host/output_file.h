// A file that appears under its name only when it is complete: written under a temporary name
// in the same folder, then linked (or, with overwrite, renamed) into place. The temporary is
// removed when the file is abandoned, and also when zel-host is interrupted meanwhile.
#pragma once

#include "zel-host/host_error.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace zel_host {

// An output file that exists and is not to be overwritten.
struct OutputExists : HostError {
    using HostError::HostError;
};

class OutputFile {
  public:
    // Throws HostError when the file exists and overwrite is false, or nothing can be created.
    OutputFile(const std::filesystem::path &path, bool overwrite);
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    // Without commit() the temporary file is removed.
    ~OutputFile();

    std::FILE *stream() { return file_; }
    void write(const void *data, std::size_t size);
    // Closes the file and puts it in place; throws HostError when any write failed.
    void commit();

  private:
    void discard();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE *file_ = nullptr;
    bool overwrite_;
};

// Creates the folder when needed and makes sure a file can be written into it; throws HostError.
void prepare_output_folder(const std::filesystem::path &folder);

} // namespace zel_host

// Records kept aside in a file without a name until they can be appended to an output: a
// channel's records wait there while the channels before it are written. The file lies in the
// output folder, on the disk the user chose for the output, and vanishes with the process.
#pragma once

#include "zel-host/output_file.h"

#include <cstdio>
#include <filesystem>

namespace zel_host {

class RecordSpool {
  public:
    // Throws HostError when the folder takes no file.
    explicit RecordSpool(const std::filesystem::path &folder);
    RecordSpool(const RecordSpool &) = delete;
    RecordSpool &operator=(const RecordSpool &) = delete;
    ~RecordSpool();

    std::FILE *stream() { return file_; }
    // Appends everything written so far to the output; throws HostError when a write failed.
    void append_to(OutputFile &output);

  private:
    std::filesystem::path folder_;
    std::FILE *file_ = nullptr;
};

// The buffer that keeps record-sized writes from costing a system call each.
void buffer_records(std::FILE *stream);

// Appends what is left of the stream to the output; false when reading it failed.
bool copy_stream(std::FILE *from, OutputFile &to);

} // namespace zel_host

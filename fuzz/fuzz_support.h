// What every fuzz target shares: a private folder for the files it must write, the open
// descriptor count, and the checks of what a host may see of the plug-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lemi::fuzz {

using Bytes = std::span<const std::uint8_t>;

// Ends the run with the broken rule on stderr; libFuzzer keeps the input as a crash.
void require(bool condition, const char *rule);

// Equal to the bit: a sample must arrive exactly as it was worked out.
bool same_bits(float a, float b);

// A temporary folder of this process, removed at exit.
class FuzzFolder {
  public:
    static FuzzFolder &instance();
    FuzzFolder(const FuzzFolder &) = delete;
    FuzzFolder &operator=(const FuzzFolder &) = delete;
    ~FuzzFolder();

    const std::string &path() const { return path_; }
    // Writes bytes to name in the folder and returns the file's full path.
    std::string write(std::string_view name, Bytes bytes) const;
    // The folder's path followed by name (a separator between them).
    std::string path_of(std::string_view name) const;
    void remove(std::string_view name) const;

  private:
    FuzzFolder();
    std::string path_;
};

int open_descriptor_count();

// The input, consumed from the front.
class InputBytes {
  public:
    explicit InputBytes(Bytes bytes) : bytes_(bytes) {}
    // The next byte; 0 once the input is used up.
    std::uint8_t next();
    // Everything up to the next occurrence of separator (which is skipped), or the rest.
    Bytes take_until(std::string_view separator);
    bool empty() const { return bytes_.empty(); }

  private:
    Bytes bytes_;
};

// A header block always starts with "<ATEXHG>" and ends with "$$".
void check_header_block(const std::uint8_t *header);
// A sample block has 7 channels and 1 to 960 rows of finite values.
void check_sample_block(const float *rows, std::int32_t channel_count, std::int32_t sample_count);
// The recording-name buffer arrives as 512 blanks.
void check_name_buffer(const char *name);

} // namespace lemi::fuzz

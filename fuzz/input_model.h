// What the buffered reads of a file must give, worked out from its bytes, and the checks of
// BufferedInput against it with small buffers (which the reader's large buffer never exercises
// on inputs of fuzzing size).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "fuzz_support.h"

namespace lemi::fuzz {

// The lines of a text: split at each line feed, a carriage return before it dropped, each cut
// to its first 512 characters; a last line without a line feed counts when it holds a character.
std::vector<std::string_view> model_lines(Bytes bytes);

// Reads bytes line by line, twice with a rewind between.
void check_buffered_lines(Bytes bytes, std::size_t buffer_size);
// Reads bytes as 32- and 480-byte pieces, twice with a rewind between.
void check_buffered_records(Bytes bytes, std::size_t buffer_size);

} // namespace lemi::fuzz

// The two loggers' file formats, written sample by sample from the field model.
#pragma once

#include "lemi-synth/synth.h"

#include <ostream>
#include <string>

namespace lemi::synth {

void write_lemi417(std::ostream &out, const LoggerFile &file);
void write_lemi424(std::ostream &out, const LoggerFile &file);

// Applies file.damage to the complete bytes of the file.
void apply_damage(std::string &bytes, const LoggerFile &file);

} // namespace lemi::synth

// What zel-host's pictures share: Cairo objects that free themselves, text, and the PNG written
// into an output file.
#pragma once

#include "zel-host/output_file.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace zel_host {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void draw_text(cairo_t *cr, double x, double y, const std::string &text, double size, bool bold = false);
// Centred on x, but kept inside a picture of this width.
void draw_centred_text(cairo_t *cr, double x, double y, const std::string &text, double size, double picture_width);
// The advance of the text in the regular face.
double text_width(cairo_t *cr, const std::string &text, double size, bool bold = false);

// Writes the picture drawn with cr as PNG into file; false when drawing or writing failed.
bool write_png(cairo_t *cr, cairo_surface_t *surface, OutputFile &file);

} // namespace zel_host

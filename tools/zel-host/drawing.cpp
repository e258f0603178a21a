/*
 * Draws and measures text with Cairo and streams a finished surface as PNG into an OutputFile;
 * each text function selects its font first, so none depends on the font the context held before.
 */
#include "zel-host/drawing.h"

#include <algorithm>

namespace zel_host {
namespace {

void select_face(cairo_t *cr, double size, bool bold)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

cairo_status_t write_png_bytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<OutputFile *>(closure)->write(data, length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void draw_text(cairo_t *cr, double x, double y, const std::string &text, double size, bool bold)
{
    select_face(cr, size, bold);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

double text_width(cairo_t *cr, const std::string &text, double size, bool bold)
{
    select_face(cr, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void draw_centred_text(cairo_t *cr, double x, double y, const std::string &text, double size, double picture_width)
{
    const double width = text_width(cr, text, size);
    // Uses the font that text_width has just set. With a width of 40 in a picture of 300, x = 10
    // would start the text at -10 and gives 2; x = 295 would start it at 275 and gives 258.
    cairo_move_to(cr, std::clamp(x - width / 2.0, 2.0, picture_width - width - 2.0), y);
    cairo_show_text(cr, text.c_str());
}

bool write_png(cairo_t *cr, cairo_surface_t *surface, OutputFile &file)
{
    // A Cairo context keeps its first error, so this one check covers all earlier drawing, and
    // after an error nothing is written to the file.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_write_to_png_stream(surface, &write_png_bytes, &file) == CAIRO_STATUS_SUCCESS;
}

} // namespace zel_host

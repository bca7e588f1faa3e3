/*
 * Composites a callout overlay PNG onto a screenshot PNG with cairo and writes the result as a new
 * PNG. ReadPng loads each file into a surface owned by a unique_ptr whose deleter destroys it, and
 * reports cairo's status text on failure. LayCallouts checks that both pictures have the same
 * size, paints the overlay over the screenshot with cairo's default operator, and writes the
 * screenshot surface out.
 */
#include "tools/callouts/layering.h"

#include <cairo.h>

#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

bool ReadPng(const std::string& path, Surface& surface, std::string& error) {
    // On failure cairo returns an error surface rather than null, so the status check below is
    // what detects a bad file; the surface is still owned and destroyed.
    surface.reset(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot read " + path + ": " + cairo_status_to_string(cairo_surface_status(surface.get()));
    return false;
}

}  // namespace

bool LayCallouts(const std::string& screenshot, const std::string& overlay, const std::string& out,
                 std::string& error) {
    Surface picture, callouts;
    if (!ReadPng(screenshot, picture, error) || !ReadPng(overlay, callouts, error)) return false;
    const int width = cairo_image_surface_get_width(picture.get());
    const int height = cairo_image_surface_get_height(picture.get());
    if (cairo_image_surface_get_width(callouts.get()) != width ||
        cairo_image_surface_get_height(callouts.get()) != height) {
        error = overlay + " is not the size of " + screenshot;
        return false;
    }
    {
        // The context lives in its own scope, so it is released before the picture is written.
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(picture.get()));
        cairo_set_source_surface(cr.get(), callouts.get(), 0, 0);
        cairo_paint(cr.get());
    }
    if (cairo_surface_write_to_png(picture.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

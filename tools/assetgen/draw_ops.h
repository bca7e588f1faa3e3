#pragma once
// Drawing primitives behind the statements of the asset sources.

#include <cairo.h>

#include <string>
#include <vector>

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

enum class GradientKind { None, Vertical, Horizontal, Radial };

// How a shape is painted: a fill (flat or a two-colour gradient across the shape's extent), then a stroke.
struct PaintStyle {
    bool has_fill = false;
    Rgba fill;
    GradientKind gradient = GradientKind::None;
    Rgba fill_to;  // the gradient's far colour (bottom, right or rim)
    bool has_stroke = false;
    Rgba stroke;
    double line_width = 1.0;
    std::vector<double> dash;
};

// Fills and strokes the current path with `style`, then clears the path.
void PaintCurrentPath(cairo_t* cr, const PaintStyle& style);

// Appends an SVG-style path (M L H V C S Q T Z, upper case absolute, lower case relative) to the current
// path.
bool AppendSvgPath(cairo_t* cr, const std::string& d, std::string& error);

// A rounded rectangle path (radius clamped to half the shorter side).
void AppendRoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double radius);

// Softens an image surface: three box blurs of `radius` pixels on every channel (premultiplied).
void BlurSurface(cairo_surface_t* surface, int radius);

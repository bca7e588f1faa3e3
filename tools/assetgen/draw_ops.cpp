/*
 * Builds Cairo paths from rounded rectangles and SVG path strings, paints the current path with a
 * fill and a stroke, and box-blurs image surfaces. Callers append shapes, then call
 * PaintCurrentPath, which uses the path up. Gradients are sized from that path's extents, so they
 * are built while the path is still set. AppendSvgPath reads numbers through PathReader and tracks
 * the current point itself, which it needs for relative coordinates and smooth-curve reflections.
 */
#include "tools/assetgen/draw_ops.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

void SetSource(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

cairo_pattern_t* MakeGradient(cairo_t* cr, const PaintStyle& style) {
    double x0, y0, x1, y1;
    // The gradient spans the bounding box of the current path in user space, so each shape gets
    // the full colour range whatever its size.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* pattern = nullptr;
    switch (style.gradient) {
        case GradientKind::Vertical:
            pattern = cairo_pattern_create_linear(0, y0, 0, y1);
            break;
        case GradientKind::Horizontal:
            pattern = cairo_pattern_create_linear(x0, 0, x1, 0);
            break;
        case GradientKind::Radial: {
            // Example: extents 0..100 by 0..60 give r=50 and a centre of (50,30), so the highlight
            // circle below has radius 2.5 at (35,12.5).
            double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            double r = std::max(x1 - x0, y1 - y0) / 2;
            // The light comes from the upper left, as on every shaded shape of the game.
            pattern = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r * 1.05);
            break;
        }
        case GradientKind::None:
            return nullptr;
    }
    cairo_pattern_add_color_stop_rgba(pattern, 0, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, style.fill_to.r, style.fill_to.g, style.fill_to.b,
                                      style.fill_to.a);
    return pattern;
}

// Cursor over the numbers and letters of an SVG path string.
struct PathReader {
    const std::string& d;
    size_t pos = 0;

    void SkipSeparators() {
        while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == ',')) ++pos;
    }
    bool AtNumber() {
        SkipSeparators();
        return pos < d.size() && (std::isdigit(static_cast<unsigned char>(d[pos])) || d[pos] == '-' ||
                                  d[pos] == '+' || d[pos] == '.');
    }
    bool Number(double& out) {
        if (!AtNumber()) return false;
        const char* start = d.c_str() + pos;
        char* end = nullptr;
        // strtod stops at the first character that cannot continue the number, so "1-2" reads as 1
        // then -2, and ".5.5" reads as .5 then .5.
        out = std::strtod(start, &end);
        pos += static_cast<size_t>(end - start);
        return end != start;
    }
};

}  // namespace

void PaintCurrentPath(cairo_t* cr, const PaintStyle& style) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style.has_fill) {
        cairo_pattern_t* gradient = MakeGradient(cr, style);
        if (gradient) {
            cairo_set_source(cr, gradient);
            cairo_pattern_destroy(gradient);
        } else {
            SetSource(cr, style.fill);
        }
        // The preserve variants keep the path for the stroke that follows; the final
        // cairo_new_path clears it.
        cairo_fill_preserve(cr);
    }
    if (style.has_stroke && style.line_width > 0) {
        SetSource(cr, style.stroke);
        cairo_set_line_width(cr, style.line_width);
        cairo_set_dash(cr, style.dash.data(), static_cast<int>(style.dash.size()), 0);
        cairo_stroke_preserve(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
}

void AppendRoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Example: a 40 by 10 box asking for radius 8 gets r=5, so its short sides become full
    // semicircles; a zero or negative radius falls back to a sharp rectangle.
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    constexpr double kPi = std::numbers::pi;
    // A new sub-path keeps the first arc from being joined by a line to any earlier point; the
    // four arcs then run clockwise, in y-down space, from the top-right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

bool AppendSvgPath(cairo_t* cr, const std::string& d, std::string& error) {
    PathReader in{d};
    // The last command letter stays in force, so extra number groups repeat it: "L1 2 3 4" draws
    // two lines.
    char command = 0;
    double cx = 0, cy = 0;  // current point
    double sx = 0, sy = 0;  // start of the sub-path
    double qx = 0, qy = 0;  // last control point, for S and T
    char previous = 0;
    for (;;) {
        in.SkipSeparators();
        if (in.pos >= d.size()) return true;
        if (std::isalpha(static_cast<unsigned char>(d[in.pos]))) {
            command = d[in.pos++];
        } else if (command == 0) {
            error = "path must start with a command";
            return false;
        }
        bool relative = std::islower(static_cast<unsigned char>(command));
        char op = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        // Relative offsets come from the current point at the start of each number group, so
        // repeated relative groups chain one after another.
        double ox = relative ? cx : 0, oy = relative ? cy : 0;
        double v[6] = {};
        auto read = [&](int n) {
            for (int i = 0; i < n; ++i) {
                if (!in.Number(v[i])) {
                    error = std::string("path: numbers missing after ") + command;
                    return false;
                }
            }
            return true;
        };
        switch (op) {
            case 'M':
                if (!read(2)) return false;
                cx = sx = ox + v[0];
                cy = sy = oy + v[1];
                cairo_move_to(cr, cx, cy);
                command = relative ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L':
                if (!read(2)) return false;
                cx = ox + v[0];
                cy = oy + v[1];
                cairo_line_to(cr, cx, cy);
                break;
            case 'H':
                if (!read(1)) return false;
                cx = ox + v[0];
                cairo_line_to(cr, cx, cy);
                break;
            case 'V':
                if (!read(1)) return false;
                cy = oy + v[0];
                cairo_line_to(cr, cx, cy);
                break;
            case 'C':
                if (!read(6)) return false;
                cairo_curve_to(cr, ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]);
                qx = ox + v[2];
                qy = oy + v[3];
                cx = ox + v[4];
                cy = oy + v[5];
                break;
            case 'S': {
                if (!read(4)) return false;
                bool smooth = previous == 'C' || previous == 'S';
                // The previous second control point is mirrored through the current point: after a
                // C ending at (10,0) with control (8,-2), this control is (12,2).
                double c1x = smooth ? 2 * cx - qx : cx, c1y = smooth ? 2 * cy - qy : cy;
                cairo_curve_to(cr, c1x, c1y, ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
                qx = ox + v[0];
                qy = oy + v[1];
                cx = ox + v[2];
                cy = oy + v[3];
                break;
            }
            case 'Q':
            case 'T': {
                double px, py;
                if (op == 'Q') {
                    if (!read(4)) return false;
                    px = ox + v[0];
                    py = oy + v[1];
                    v[0] = v[2];
                    v[1] = v[3];
                } else {
                    if (!read(2)) return false;
                    bool smooth = previous == 'Q' || previous == 'T';
                    px = smooth ? 2 * cx - qx : cx;
                    py = smooth ? 2 * cy - qy : cy;
                }
                // Example: from (0,0) with control (3,3) and end (6,0), the cubic controls come
                // out at (2,2) and (4,2).
                double ex = ox + v[0], ey = oy + v[1];
                // A quadratic segment as the cubic with the same shape.
                cairo_curve_to(cr, cx + 2.0 / 3 * (px - cx), cy + 2.0 / 3 * (py - cy),
                               ex + 2.0 / 3 * (px - ex), ey + 2.0 / 3 * (py - ey), ex, ey);
                // The quadratic control is kept so that a following T can mirror it; an S after Q
                // or T starts from the current point.
                qx = px;
                qy = py;
                cx = ex;
                cy = ey;
                break;
            }
            case 'Z':
                cairo_close_path(cr);
                cx = sx;
                cy = sy;
                break;
            default:
                error = std::string("path: unknown command ") + command;
                return false;
        }
        previous = op;
        // A closed sub-path needs a fresh command letter; numbers straight after Z fail as if the
        // path had no command.
        if (op == 'Z') command = 0;
    }
}

void BlurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    auto blur_line = [&](uint8_t* first, int count, int step) {
        for (int pass = 0; pass < 3; ++pass) {
            // The line is copied first so each average reads the values from before this pass.
            for (int i = 0; i < count; ++i) line[i] = first[i * step];
            int window = 2 * radius + 1;
            for (int i = 0; i < count; ++i) {
                int sum = 0;
                // Indices past either end are clamped, repeating the edge pixel. Division
                // truncates: with radius 1, a row 0, 0, 255 gets 85 at its middle pixel.
                for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(i + k, 0, count - 1)];
                first[i * step] = static_cast<uint8_t>(sum / window);
            }
        }
    };
    // Each byte of the 4-byte pixel is blurred as its own channel, rows first and then columns.
    for (int channel = 0; channel < 4; ++channel) {
        for (int y = 0; y < h; ++y) blur_line(data + y * stride + channel, w, 4);
        for (int x = 0; x < w; ++x) blur_line(data + x * 4 + channel, h, stride);
    }
    cairo_surface_mark_dirty(surface);
}

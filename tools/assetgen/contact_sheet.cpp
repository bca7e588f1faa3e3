/*
 * Renders a review picture of a finished sheet and writes an HTML index of such pictures.
 * WriteContactSheet paints a checkerboard, then draws the sheet canvas over it at kScale times
 * with nearest-neighbour sampling. It then outlines and labels each cell in the enlarged picture.
 * Cells are in canvas pixels, so OutlineCell multiplies them by kScale itself.
 */
#include "tools/assetgen/contact_sheet.h"

#include <fstream>

#include "tools/common/text_render.h"

namespace {

constexpr double kScale = 2.0;

// Checks show where the sheet is transparent.
void PaintChecks(cairo_t* cr, int width, int height) {
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.9);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.76);
    for (int y = 0; y < height; y += 16) {
        // Squares are 16 pixels and every other row starts one square in: row y=0 fills x=0, 32,
        // 64 and so on, and row y=16 fills x=16, 48 and so on, so one fill draws the whole
        // checkerboard.
        for (int x = (y / 16 % 2) * 16; x < width; x += 32) cairo_rectangle(cr, x, y, 16, 16);
    }
    cairo_fill(cr);
}

void OutlineCell(cairo_t* cr, const SheetCell& cell) {
    cairo_set_source_rgba(cr, 0.9, 0.1, 0.3, 0.85);
    cairo_set_line_width(cr, 1.0);
    // The half-pixel offset puts the 1-pixel line on pixel centres so it stays sharp, and the -1
    // keeps it inside the cell: a cell at x=3 with w=10 is stroked from 6.5 to 25.5.
    cairo_rectangle(cr, cell.x * kScale + 0.5, cell.y * kScale + 0.5, cell.w * kScale - 1,
                    cell.h * kScale - 1);
    cairo_stroke(cr);
    TextStyle style;
    style.font_family = "Noto Sans CJK JP";
    style.size_px = 9;
    style.fill_rgba[0] = 1;
    style.fill_rgba[1] = 1;
    style.fill_rgba[2] = 0.4;
    style.outline_px = 1.5;
    style.tight = true;
    DrawText(cr, cell.x * kScale + 2, cell.y * kScale + 2, cell.label, style);
}

}  // namespace

bool WriteContactSheet(const Sheet& sheet, const std::string& png_path, std::string& error) {
    int width = static_cast<int>(cairo_image_surface_get_width(sheet.canvas.get()) * kScale);
    int height = static_cast<int>(cairo_image_surface_get_height(sheet.canvas.get()) * kScale);
    SurfacePtr review(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(review.get());
    PaintChecks(cr, width, height);
    // Save and restore confine the scale to painting the sheet, so the outlines drawn afterwards
    // work in unscaled device pixels.
    cairo_save(cr);
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_surface(cr, sheet.canvas.get(), 0, 0);
    // Texels stay visible as texels.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    for (const SheetCell& cell : sheet.cells) OutlineCell(cr, cell);
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(review.get(), png_path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + png_path;
        return false;
    }
    return true;
}

bool WriteReviewIndex(const std::string& html_path, const std::vector<std::string>& png_names,
                      std::string& error) {
    std::ofstream out(html_path, std::ios::trunc);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>picture review</title>\n"
           "<style>body{background:#333;color:#eee;font-family:sans-serif} "
           "img{display:block;margin-bottom:2em}"
           "</style></head><body>\n";
    for (const std::string& name : png_names) {
        out << "<h2>" << name << "</h2>\n<img src=\"" << name << "\" alt=\"" << name << "\">\n";
    }
    out << "</body></html>\n";
    if (!out) error = "cannot write " + html_path;
    return static_cast<bool>(out);
}

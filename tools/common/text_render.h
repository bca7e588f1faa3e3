#pragma once
// Japanese text drawn with Pango onto a Cairo context, as every label, glyph and caption of the game needs
// it: a fill colour with a dark outline around it.

#include <cairo.h>

#include <string>

struct TextStyle {
    std::string font_family = "IPAPGothic";  // a Pango family name
    double size_px = 16.0;                   // em size in pixels
    bool bold = false;
    double fill_rgba[4] = {1, 1, 1, 1};
    double outline_rgba[4] = {0.1, 0.08, 0.15, 1};
    double outline_px = 1.5;  // 0: no outline
    // Measure by the glyphs' ink box instead of the line box: lets labels fill short cells, since a CJK
    // font's line box is far taller than its glyphs.
    bool tight = false;
};

struct TextExtent {
    double width = 0;   // logical width in pixels, outline included
    double height = 0;  // logical height in pixels, outline included
};
// With `tight`, the extent and the top-left of DrawText refer to the ink box instead.

// The size `text` takes in `style` (single line unless it holds '\n').
TextExtent MeasureText(const std::string& text, const TextStyle& style);

// The pen's advance over `text` in pixels, unrounded and without the outline: what a line of it would take.
double MeasureAdvance(const std::string& text, const TextStyle& style);

// Draws `text` with its logical box's top-left at (x, y); the outline lies inside the measured extent.
void DrawText(cairo_t* cr, double x, double y, const std::string& text, const TextStyle& style);

// Draws `text` centred in the box (x, y, w, h), shrinking the size until it fits; returns the size used.
double DrawTextFitted(cairo_t* cr, double x, double y, double w, double h, const std::string& text,
                      TextStyle style);

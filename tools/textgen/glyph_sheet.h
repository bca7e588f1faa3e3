#pragma once
// Glyph sheets: characters drawn white with a dark outline, one per square cell, on a transparent picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/textgen/latin_table.h"

struct GlyphSheetLayout {
    int width = 0;
    int height = 0;
    int cell = 0;     // cell edge in pixels
    int per_row = 0;  // cells per row
    int top = 0;      // y of the first row
    double font_px = 0;
    double outline_px = 0;
};

// The message pages: 24-pixel cells, ten a row, codes 0 … 200.
GlyphSheetLayout MessagePageLayout();
// The name glyph sheet: 16-pixel cells, thirty a row from y = 400.
GlyphSheetLayout NameSheetLayout();

// The characters of the name glyph sheet in code order: katakana U+30A1 … U+30FE (codes 0–93), hiragana
// U+3041 … U+3096 (94–179), then a few marks names may use.
std::u32string NameSheetGlyphs();

// Glyph i in cell i, its em square centred in the cell; straight-alpha 0xAARRGGBB, width × height.
// Identical input gives identical pixels.
std::vector<uint32_t> RenderGlyphSheet(const std::u32string& glyphs, const GlyphSheetLayout& layout);

// The English message page: proportional Latin letters in the cells of MessagePageLayout, each at the
// cell's left edge on a common baseline. `advances` receives each code's advance (the space's at
// kCodeSpace); the letters' outlines fit inside their advance so that neighbours never cover each other.
std::vector<uint32_t> RenderLatinPage(const std::u32string& glyphs, std::array<int32_t, 256>& advances);

// The English name sheet: the kana of NameSheetGlyphs where the Japanese sheet has them, and above them
// each English name drawn as one word in the letters' style; `strips` receives where each word lies.
std::vector<uint32_t> RenderNameSheetWithWords(const std::vector<NameSource>& names,
                                               std::vector<NameStrip>& strips, std::string& error);

#include "tools/textgen/glyph_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/common/text_render.h"
#include "tools/textgen/message_source.h"

namespace {

TextStyle GlyphStyle(const GlyphSheetLayout& layout) {
    TextStyle style;
    style.font_family = "Noto Sans CJK JP";
    style.bold = true;
    style.size_px = layout.font_px;
    style.outline_px = layout.outline_px;
    return style;
}

struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    Surface(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Draws `text` alone at (0, 0) on a scratch picture three ems square and hands `visit` the position and
// the premultiplied ARGB value of every pixel.
template <typename Visit>
void VisitDrawnPixels(const std::string& text, const TextStyle& style, Visit visit) {
    const int size = static_cast<int>(std::ceil(style.size_px * 3));
    Surface scratch(size, size);
    DrawText(scratch.cr, 0, 0, text, style);
    cairo_surface_flush(scratch.surface);
    const unsigned char* data = cairo_image_surface_get_data(scratch.surface);
    const int stride = cairo_image_surface_get_stride(scratch.surface);
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) visit(x, y, row[x]);
    }
}

// Where a full-size ideograph's ink lands relative to the point DrawText is given, measured by drawing it:
// the font's line box is taller than its em square, so centring the line box would set glyphs too high.
// Every glyph gets the same shift, which keeps small kana and punctuation where the font puts them.
void MeasureInkCentre(const TextStyle& style, double& centre_x, double& centre_y) {
    int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(),
        bottom = -1;
    VisitDrawnPixels("国", style, [&](int x, int y, uint32_t pixel) {
        if ((pixel >> 24) == 0) return;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    });
    centre_x = (left + right + 1) / 2.0;
    centre_y = (top + bottom + 1) / 2.0;
}

// A full-width digit is a narrow figure in a wide box, so that a number set in them reads spaced out among
// the kana; the digits are widened about their centre to fill the cell the way the kana do.
constexpr double kDigitWidening = 1.4;

bool IsFullWidthDigit(char32_t c) {
    return c >= U'\uFF10' && c <= U'\uFF19';
}

uint32_t Unpremultiply(uint32_t pixel) {
    const uint32_t a = pixel >> 24;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const uint32_t c = (pixel >> shift) & 0xFF;
        return std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

GlyphSheetLayout MessagePageLayout() {
    return {256, 512, 24, 10, 0, 20.0, 2.0};
}

GlyphSheetLayout NameSheetLayout() {
    return {512, 512, 16, 30, 400, 13.0, 1.5};
}

std::u32string NameSheetGlyphs() {
    std::u32string glyphs;
    for (char32_t c = U'\u30A1'; c <= U'\u30FE'; ++c) glyphs.push_back(c);
    for (char32_t c = U'\u3041'; c <= U'\u3096'; ++c) glyphs.push_back(c);
    glyphs += U"♥★♪";
    return glyphs;
}

namespace {

void DrawGlyphCells(Surface& sheet, const std::u32string& glyphs, const GlyphSheetLayout& layout) {
    const TextStyle style = GlyphStyle(layout);
    double ink_x = 0, ink_y = 0;
    MeasureInkCentre(style, ink_x, ink_y);
    const double reference_width = MeasureText("国", style).width;

    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == kBlankGlyph) continue;
        const std::string text = EncodeUtf8(std::u32string(1, glyphs[i]));
        const int cell_x = static_cast<int>(i % static_cast<size_t>(layout.per_row)) * layout.cell;
        const int cell_y =
            layout.top + static_cast<int>(i / static_cast<size_t>(layout.per_row)) * layout.cell;
        // Narrower glyphs are centred on their own advance.
        const double shift_x = (reference_width - MeasureText(text, style).width) / 2;
        cairo_save(sheet.cr);
        cairo_rectangle(sheet.cr, cell_x, cell_y, layout.cell, layout.cell);
        cairo_clip(sheet.cr);
        if (IsFullWidthDigit(glyphs[i])) {
            const double centre_x = cell_x + layout.cell / 2.0;
            cairo_translate(sheet.cr, centre_x, 0);
            cairo_scale(sheet.cr, kDigitWidening, 1);
            cairo_translate(sheet.cr, -centre_x, 0);
        }
        DrawText(sheet.cr, cell_x + layout.cell / 2.0 - ink_x + shift_x, cell_y + layout.cell / 2.0 - ink_y,
                 text, style);
        cairo_restore(sheet.cr);
    }
}

std::vector<uint32_t> SheetPixels(Surface& sheet, int width, int height) {
    cairo_surface_flush(sheet.surface);
    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(sheet.surface);
    const int stride = cairo_image_surface_get_stride(sheet.surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Unpremultiply(row[x]);
        }
    }
    return argb;
}

// How far below the point DrawText is given the baseline lies: the bottom of a drawn "H", read from the
// fill's solid, light pixels only, since the outline reaches below the baseline.
double MeasureBaseline(const TextStyle& style) {
    int bottom = 0;
    VisitDrawnPixels("H", style, [&](int, int y, uint32_t pixel) {
        if ((pixel >> 24) == 0xFF && (pixel & 0xFF) > 0xC0) bottom = y + 1;
    });
    return bottom;
}

// The English letters: the game's message weight at a size that leaves room for descenders in a 24-pixel
// line, and a thinner outline than the kana's, since Latin strokes sit closer together.
TextStyle LatinStyle(double size_px, double outline_px) {
    TextStyle style;
    style.font_family = "Noto Sans CJK JP";
    style.bold = true;
    style.size_px = size_px;
    style.outline_px = outline_px;
    return style;
}

constexpr double kLatinSize = 18.0;
constexpr double kLatinOutline = 1.5;
constexpr int kLatinBaseline = 18;  // within the 24-pixel cell
constexpr double kLetterSpacing = 0.5;

// What a letter is drawn as. The face is a Japanese one, and it sets the ellipsis as a full-width mark of
// three centred dots; English text wants three dots on the baseline.
std::string LatinDrawing(char32_t c) {
    return c == U'\u2026' ? "..." : EncodeUtf8(std::u32string(1, c));
}

constexpr double kNameWordSize = 13.0;
constexpr double kNameWordOutline = 1.5;
constexpr int kNameWordWidth = 128;  // room for one name word on the sheet

}  // namespace

std::vector<uint32_t> RenderGlyphSheet(const std::u32string& glyphs, const GlyphSheetLayout& layout) {
    Surface sheet(layout.width, layout.height);
    DrawGlyphCells(sheet, glyphs, layout);
    return SheetPixels(sheet, layout.width, layout.height);
}

std::vector<uint32_t> RenderLatinPage(const std::u32string& glyphs, std::array<int32_t, 256>& advances) {
    const GlyphSheetLayout layout = MessagePageLayout();
    const TextStyle style = LatinStyle(kLatinSize, kLatinOutline);
    const double baseline = MeasureBaseline(style);
    // A letter's own advance and half a pixel more, in sixteenths: the gap between two letters then holds
    // nearly both outlines, and the pen keeps the fractions so that a line sets as the font would set it.
    auto advance_of = [&](const std::string& text) {
        return static_cast<int32_t>(
            std::lround((MeasureAdvance(text, style) + kLetterSpacing) * kAdvanceUnits));
    };
    advances.fill(0);
    advances[kCodeSpace] = advance_of(" ");
    Surface sheet(layout.width, layout.height);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const std::string text = LatinDrawing(glyphs[i]);
        advances[i] = advance_of(text);
        const int cell_x = static_cast<int>(i % static_cast<size_t>(layout.per_row)) * layout.cell;
        const int cell_y = static_cast<int>(i / static_cast<size_t>(layout.per_row)) * layout.cell;
        cairo_save(sheet.cr);
        cairo_rectangle(sheet.cr, cell_x, cell_y, layout.cell, layout.cell);
        cairo_clip(sheet.cr);
        DrawText(sheet.cr, cell_x, cell_y + kLatinBaseline - baseline, text, style);
        cairo_restore(sheet.cr);
    }
    return SheetPixels(sheet, layout.width, layout.height);
}

std::vector<uint32_t> RenderNameSheetWithWords(const std::vector<NameSource>& names,
                                               std::vector<NameStrip>& strips, std::string& error) {
    const GlyphSheetLayout layout = NameSheetLayout();
    const TextStyle style = LatinStyle(kNameWordSize, kNameWordOutline);
    const double baseline = MeasureBaseline(style);
    // The kana's baseline sits about where a 13-pixel face puts it in a 16-pixel cell.
    constexpr int kWordBaseline = 13;
    const int per_row = layout.width / kNameWordWidth;
    Surface sheet(layout.width, layout.height);
    DrawGlyphCells(sheet, NameSheetGlyphs(), layout);
    strips.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        NameStrip strip;
        strip.kana = names[i].kana;
        strip.x = static_cast<int>(i % static_cast<size_t>(per_row)) * kNameWordWidth;
        strip.y = static_cast<int>(i / static_cast<size_t>(per_row)) * layout.cell;
        strip.width = static_cast<int>(std::ceil(MeasureText(names[i].english, style).width));
        if (strip.y + layout.cell > layout.top || strip.width > kNameWordWidth) {
            error = "the English name \"" + names[i].english + "\" does not fit the name sheet";
            return {};
        }
        cairo_save(sheet.cr);
        cairo_rectangle(sheet.cr, strip.x, strip.y, kNameWordWidth, layout.cell);
        cairo_clip(sheet.cr);
        DrawText(sheet.cr, strip.x, strip.y + kWordBaseline - baseline, names[i].english, style);
        cairo_restore(sheet.cr);
        strips.push_back(std::move(strip));
    }
    return SheetPixels(sheet, layout.width, layout.height);
}

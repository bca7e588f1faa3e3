/*
 * Lays out and draws centred text with Pango on cairo, using fixed font options and an optional
 * outline. MakeLayout builds a layout from a TextStyle on a given context. MeasureText and
 * MeasureAdvance run it on a throwaway 1 × 1 surface and DrawText on the caller's context, so
 * measuring and drawing share the same settings. PlacementRect picks the logical or ink box that
 * both measuring and drawing align to, and DrawTextFitted keeps measuring while it shrinks the
 * size until the text fits its box.
 */
#include "tools/common/text_render.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace {

// Fixed rendering options, so that the output does not depend on the desktop's font settings.
void ApplyFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    ApplyFontOptions(pango_layout_get_context(layout.get()));
    // Makes the layout take up the font options just set on its context.
    pango_layout_context_changed(layout.get());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font_family.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size in pixels, expressed in Pango units, not points.
    pango_font_description_set_absolute_size(font, style.size_px * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    // The layout keeps its own copy, so the description can be freed here.
    pango_font_description_free(font);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// The box that placement and measuring refer to: the line box, or the ink box for tight styles.
PangoRectangle PlacementRect(PangoLayout* layout, bool tight) {
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    PangoRectangle& box = tight ? ink : logical;
    // Converts from Pango units to whole pixels, rounding outward so the box still covers the
    // text.
    pango_extents_to_pixels(&box, nullptr);
    return box;
}

// A scratch context for measuring; measuring needs no real surface.
struct MeasureContext {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~MeasureContext() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

}  // namespace

TextExtent MeasureText(const std::string& text, const TextStyle& style) {
    MeasureContext scratch;
    LayoutPtr layout = MakeLayout(scratch.cr, text, style);
    PangoRectangle box = PlacementRect(layout.get(), style.tight);
    // The outline adds its width on every side; e.g. a 100 × 20 box with outline 2 measures 104 ×
    // 24.
    return {box.width + 2 * style.outline_px, box.height + 2 * style.outline_px};
}

double MeasureAdvance(const std::string& text, const TextStyle& style) {
    MeasureContext scratch;
    LayoutPtr layout = MakeLayout(scratch.cr, text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    // The logical width in unrounded pixels, without the outline, unlike MeasureText.
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

void DrawText(cairo_t* cr, double x, double y, const std::string& text, const TextStyle& style) {
    LayoutPtr layout = MakeLayout(cr, text, style);
    PangoRectangle box = PlacementRect(layout.get(), style.tight);
    cairo_save(cr);
    // Moving by the box origin puts the box's top-left, inset by the outline, at (x, y); for a
    // tight box this removes the ink offset.
    cairo_translate(cr, x + style.outline_px - box.x, y + style.outline_px - box.y);
    if (style.outline_px > 0) {
        cairo_new_path(cr);
        pango_cairo_layout_path(cr, layout.get());
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The stroke is centred on the glyph path, so a width of twice outline_px reaches
        // outline_px outside it, and the fill drawn afterwards covers the inner half.
        cairo_set_line_width(cr, 2 * style.outline_px);
        const double* o = style.outline_rgba;
        cairo_set_source_rgba(cr, o[0], o[1], o[2], o[3]);
        cairo_stroke(cr);
    }
    const double* f = style.fill_rgba;
    cairo_set_source_rgba(cr, f[0], f[1], f[2], f[3]);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout.get());
    // Restoring undoes the translation and the source and line settings for the caller.
    cairo_restore(cr);
}

double DrawTextFitted(cairo_t* cr, double x, double y, double w, double h, const std::string& text,
                      TextStyle style) {
    TextExtent extent = MeasureText(text, style);
    // Shrink in small steps rather than by the exact ratio: glyph advances do not scale linearly
    // once the outline is added.
    while ((extent.width > w || extent.height > h) && style.size_px > 4) {
        double ratio = std::min(w / extent.width, h / extent.height);
        // Each step shrinks by at least 0.25 px and by the ratio at most, never below 4; e.g. size
        // 20 with ratio 0.9 gives 18, and with ratio 0.99 gives 19.75.
        style.size_px = std::max(4.0, std::min(style.size_px - 0.25, style.size_px * ratio));
        extent = MeasureText(text, style);
    }
    DrawText(cr, x + (w - extent.width) / 2, y + (h - extent.height) / 2, text, style);
    return style.size_px;
}

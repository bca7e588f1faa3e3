#include "game/platform/compositor.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "game/platform/turned_blend.h"

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint64_t serial = 0;  // never used twice, so a texture made where another was is not taken for it
};

namespace {

std::vector<uint32_t> g_frame(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xFF000000u);
const DrawingRecorder* g_recorder = nullptr;
pixman_image_t* g_frame_image = nullptr;
// The part of the frame being drawn again; null: all of it. Pixman keeps composites inside it, and the
// compositor's own fills and copies go through ForEachClipped.
const pixman_region32_t* g_clip = nullptr;

pixman_image_t* FrameImage() {
    if (g_frame_image == nullptr) {
        g_frame_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameWidth, kFrameHeight, g_frame.data(),
                                                 kFrameWidth * static_cast<int>(sizeof(uint32_t)));
    }
    return g_frame_image;
}

// An image viewing part of a texture's pixels (no copy); texels outside it read as transparent.
pixman_image_t* TextureView(const Texture* texture, int left, int top, int width, int height) {
    auto* first = const_cast<uint32_t*>(texture->pixels.data()) + static_cast<size_t>(top) * texture->width + left;
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, first,
                                    texture->width * static_cast<int>(sizeof(uint32_t)));
}

uint16_t Channel16(uint32_t value8) { return static_cast<uint16_t>(value8 * 0x101u); }

// A solid image of the given premultiplied channels (0..255 each).
pixman_image_t* SolidImage(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    const pixman_color_t color{Channel16(r), Channel16(g), Channel16(b), Channel16(a)};
    return pixman_image_create_solid_fill(&color);
}

uint32_t Multiply8(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128u;
    return (t + (t >> 8)) >> 8;
}

// The first pixel whose centre lies at or right of `edge`.
int FirstCoveredPixel(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

struct PixelBox {
    int x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelBox ClipToFrame(PixelBox box) {
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, kFrameWidth);
    box.y1 = std::min(box.y1, kFrameHeight);
    return box;
}

bool IsTinted(uint32_t color) { return (color & 0xFFFFFFu) != 0xFFFFFFu; }

// Composites `source` (already transformed as needed) through the sprite's colour into the box.
void CompositeTinted(pixman_image_t* source, uint32_t color, int src_x, int src_y, const PixelBox& box) {
    const uint32_t a = color >> 24;
    const uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    if (a == 0) return;
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    pixman_image_t* alpha_mask = a == 255 ? nullptr : SolidImage(a, 0, 0, 0);
    if (!IsTinted(color)) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, alpha_mask, FrameImage(), src_x, src_y, 0, 0, box.x0,
                                 box.y0, w, h);
    } else {
        // Tinted texels must not tint what lies under them, which a single component-alpha OVER would do:
        // first take away what the texel covers, then add the texel times the tint.
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, alpha_mask, FrameImage(), src_x, src_y, 0, 0,
                                 box.x0, box.y0, w, h);
        pixman_image_t* tint = SolidImage(a, Multiply8(r, a), Multiply8(g, a), Multiply8(b, a));
        pixman_image_set_component_alpha(tint, 1);
        pixman_image_composite32(PIXMAN_OP_ADD, source, tint, FrameImage(), src_x, src_y, 0, 0, box.x0, box.y0,
                                 w, h);
        pixman_image_unref(tint);
    }
    if (alpha_mask != nullptr) pixman_image_unref(alpha_mask);
}

// Tinted copies -------------------------------------------------------------------------------------------
// A tinted sprite would take two compositing passes (above). Tints change rarely (player colours, a
// darkening picture), so a rectangle is tinted once into a copy whose texels already carry the tint and the
// opacity, exactly as the two passes would weigh them, and every later draw is one plain OVER of the copy.
// The copies of small rectangles are kept, the least recently used given up beyond a memory budget.

constexpr int kMostTintedTexels = 128 * 128;             // larger rectangles keep the two passes
constexpr size_t kTintedCopyBudget = 32u * 1024 * 1024;  // bytes

struct TintKey {
    const Texture* texture;
    int left, top, width, height;
    uint32_t color;
    bool operator==(const TintKey&) const = default;
};

struct TintKeyHash {
    size_t operator()(const TintKey& key) const {
        size_t h = std::hash<const void*>()(key.texture);
        for (uint32_t part : {static_cast<uint32_t>(key.left), static_cast<uint32_t>(key.top),
                              static_cast<uint32_t>(key.width), static_cast<uint32_t>(key.height), key.color}) {
            h = h * 1000003u ^ part;
        }
        return h;
    }
};

struct TintedCopy {
    TintKey key;
    std::vector<uint32_t> pixels;
};

std::list<TintedCopy> g_tinted_copies;  // most recently used first
std::unordered_map<TintKey, std::list<TintedCopy>::iterator, TintKeyHash> g_tinted_index;
size_t g_tinted_bytes = 0;

void ForgetTintedCopy(std::list<TintedCopy>::iterator copy) {
    g_tinted_bytes -= copy->pixels.size() * sizeof(uint32_t);
    g_tinted_index.erase(copy->key);
    g_tinted_copies.erase(copy);
}

// The texels of the rectangle times the colour: each colour channel by tint × opacity, alpha by opacity.
std::vector<uint32_t> TintTexels(const Texture* texture, const TintKey& key) {
    const uint32_t a = key.color >> 24;
    const uint32_t r = Multiply8((key.color >> 16) & 0xFF, a), g = Multiply8((key.color >> 8) & 0xFF, a),
                   b = Multiply8(key.color & 0xFF, a);
    std::vector<uint32_t> pixels(static_cast<size_t>(key.width) * key.height);
    for (int y = 0; y < key.height; ++y) {
        const uint32_t* row = texture->pixels.data() + static_cast<size_t>(key.top + y) * texture->width + key.left;
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * key.width;
        for (int x = 0; x < key.width; ++x) {
            const uint32_t t = row[x];
            out[x] = Multiply8(t >> 24, a) << 24 | Multiply8((t >> 16) & 0xFF, r) << 16 |
                     Multiply8((t >> 8) & 0xFF, g) << 8 | Multiply8(t & 0xFF, b);
        }
    }
    return pixels;
}

// The texels of the tinted copy of the rectangle (made now if need be); null for a rectangle too large to
// keep. They stay valid until the next copy is made.
const uint32_t* TintedTexels(const Texture* texture, int left, int top, int width, int height, uint32_t color) {
    if (width * height > kMostTintedTexels) return nullptr;
    const TintKey key{texture, left, top, width, height, color};
    const auto found = g_tinted_index.find(key);
    if (found != g_tinted_index.end()) {
        g_tinted_copies.splice(g_tinted_copies.begin(), g_tinted_copies, found->second);
        return found->second->pixels.data();
    }
    TintedCopy& copy = g_tinted_copies.emplace_front(TintedCopy{key, TintTexels(texture, key)});
    g_tinted_index.emplace(key, g_tinted_copies.begin());
    g_tinted_bytes += copy.pixels.size() * sizeof(uint32_t);
    while (g_tinted_bytes > kTintedCopyBudget) ForgetTintedCopy(std::prev(g_tinted_copies.end()));
    return copy.pixels.data();
}

void ForgetTintedCopiesOf(const Texture* texture) {
    for (auto copy = g_tinted_copies.begin(); copy != g_tinted_copies.end();) {
        const auto next = std::next(copy);
        if (copy->key.texture == texture) ForgetTintedCopy(copy);
        copy = next;
    }
}

// The image a quad draws from (released after the draw): a view of the rectangle's tinted copy, which needs
// no colour any more, or a view of the texture with the colour still to apply.
struct QuadSource {
    pixman_image_t* image;
    uint32_t color;
    TexelView texels;  // what the image views
};

QuadSource SourceFor(const Texture* texture, int left, int top, int width, int height, uint32_t color) {
    if (IsTinted(color)) {
        if (const uint32_t* tinted = TintedTexels(texture, left, top, width, height, color)) {
            auto* texels = const_cast<uint32_t*>(tinted);
            return {pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, texels,
                                             width * static_cast<int>(sizeof(uint32_t))),
                    0xFFFFFFFFu, TexelView{tinted, width, height, width}};
        }
    }
    const uint32_t* first = texture->pixels.data() + static_cast<size_t>(top) * texture->width + left;
    return {TextureView(texture, left, top, width, height), color,
            TexelView{first, width, height, texture->width}};
}

// The background is stretched over the frame the same way frame after frame; its pixels are kept from the
// last drawing and copied while the texture, the rectangle and the brightness stay the same.
struct StretchedDrawing {
    const Texture* texture = nullptr;
    double left = 0, top = 0, right = 0, bottom = 0, brightness = 0;
    PixelBox box{0, 0, 0, 0};
    std::vector<uint32_t> pixels;  // the box, row by row

    bool Same(const Texture* t, double l, double to, double r, double b, double bright) const {
        return texture == t && left == l && top == to && right == r && bottom == b && brightness == bright;
    }
};
StretchedDrawing g_last_stretched;

void CopyBox(const PixelBox& box, const uint32_t* from, size_t from_stride, uint32_t* to, size_t to_stride) {
    const auto width = static_cast<size_t>(box.x1 - box.x0);
    for (int y = 0; y < box.y1 - box.y0; ++y) {
        std::copy_n(from + static_cast<size_t>(y) * from_stride, width, to + static_cast<size_t>(y) * to_stride);
    }
}

uint32_t* FrameAt(const PixelBox& box) {
    return g_frame.data() + static_cast<size_t>(box.y0) * kFrameWidth + box.x0;
}

// Calls `paint` with each part of the box that lies inside the clip (the box itself without one).
template <typename Paint>
void ForEachClipped(const PixelBox& box, Paint paint) {
    if (g_clip == nullptr) {
        paint(box);
        return;
    }
    int count = 0;
    const pixman_box32_t* rects = pixman_region32_rectangles(const_cast<pixman_region32_t*>(g_clip), &count);
    for (int i = 0; i < count; ++i) {
        const PixelBox part{std::max(box.x0, rects[i].x1), std::max(box.y0, rects[i].y1),
                            std::min(box.x1, rects[i].x2), std::min(box.y1, rects[i].y2)};
        if (!part.Empty()) paint(part);
    }
}

bool ClipHolds(const PixelBox& box) {
    if (g_clip == nullptr) return true;
    const pixman_box32_t whole{box.x0, box.y0, box.x1, box.y1};
    return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(g_clip), &whole) ==
           PIXMAN_REGION_IN;
}

// Drawing calls ------------------------------------------------------------------------------------------
// Each call is kept with the box of pixels it can change, so that two frames' calls can be compared.

struct TextureRef {
    const Texture* texture;
    uint64_t serial;
    bool operator==(const TextureRef& other) const { return serial == other.serial; }
};
TextureRef RefTo(const Texture* texture) {
    return {texture, texture != nullptr ? texture->serial : 0};
}

struct ClearCall {
    uint32_t rgb;
    bool operator==(const ClearCall&) const = default;
};
struct RectCall {
    double x, y, width, height;
    uint32_t argb;
    bool operator==(const RectCall&) const = default;
};
struct StretchedCall {
    TextureRef texture;
    double left, top, right, bottom, brightness;
    bool operator==(const StretchedCall&) const = default;
};
struct QuadCall {
    TextureRef texture;
    SpriteQuad quad;
    bool operator==(const QuadCall&) const = default;
};
using DrawCall = std::variant<ClearCall, RectCall, StretchedCall, QuadCall>;

struct NotedCall {
    DrawCall call;
    PixelBox box;
    bool operator==(const NotedCall& other) const { return call == other.call; }
};

PixelBox BoxOf(const ClearCall&) {
    return {0, 0, kFrameWidth, kFrameHeight};
}

PixelBox BoxOf(const RectCall& call) {
    const PixelBox box =
        ClipToFrame({FirstCoveredPixel(call.x), FirstCoveredPixel(call.y),
                     FirstCoveredPixel(call.x + call.width), FirstCoveredPixel(call.y + call.height)});
    return (call.argb >> 24) == 0 ? PixelBox{0, 0, 0, 0} : box;
}

PixelBox BoxOf(const StretchedCall& call) {
    if (call.texture.texture == nullptr || call.right <= call.left || call.bottom <= call.top) {
        return {0, 0, 0, 0};
    }
    return ClipToFrame({FirstCoveredPixel(call.left), FirstCoveredPixel(call.top),
                        FirstCoveredPixel(call.right), FirstCoveredPixel(call.bottom)});
}

// Where a quad lands: the part of its source rectangle on the texture, the pixels it covers and, when
// scaled or turned, the mapping from the screen back onto that part.
struct QuadPlacement {
    int left = 0, top = 0, right = 0, bottom = 0;  // texels drawn
    PixelBox box{0, 0, 0, 0};
    bool exact = true;    // texels copied one to one at (dx, dy)
    bool turned = false;  // at an angle
    int dx = 0, dy = 0;
    pixman_f_transform backward{};
};

QuadPlacement Place(const Texture* texture, const SpriteQuad& quad) {
    QuadPlacement place;
    if (texture == nullptr || (quad.color >> 24) == 0) return place;
    // Only the part of the source rectangle that lies on the texture can show.
    place.left = std::max(quad.src_left, 0);
    place.top = std::max(quad.src_top, 0);
    place.right = std::min(quad.src_left + quad.src_width, texture->width);
    place.bottom = std::min(quad.src_top + quad.src_height, texture->height);
    if (place.right <= place.left || place.bottom <= place.top) return place;
    const double inset_x = place.left - quad.src_left, inset_y = place.top - quad.src_top;
    const int width = place.right - place.left, height = place.bottom - place.top;

    if (quad.scale_x == 1.0 && quad.scale_y == 1.0 && quad.angle_radians == 0.0) {
        place.dx = FirstCoveredPixel(quad.x + inset_x);
        place.dy = FirstCoveredPixel(quad.y + inset_y);
        place.box = ClipToFrame({place.dx, place.dy, place.dx + width, place.dy + height});
        return place;
    }
    place.exact = false;
    place.turned = quad.angle_radians != 0.0;
    // Forward: texel (u, v) of the part -> screen. Scale, turn about the centre, move.
    pixman_f_transform forward{};
    pixman_f_transform_init_translate(&forward, inset_x, inset_y);
    pixman_f_transform_scale(&forward, nullptr, quad.scale_x, quad.scale_y);
    pixman_f_transform_translate(&forward, nullptr, -quad.centre_x, -quad.centre_y);
    pixman_f_transform_rotate(&forward, nullptr, std::cos(quad.angle_radians), std::sin(quad.angle_radians));
    pixman_f_transform_translate(&forward, nullptr, quad.centre_x + quad.x, quad.centre_y + quad.y);
    if (!pixman_f_transform_invert(&place.backward, &forward)) return place;

    double x_min = 1e9, y_min = 1e9, x_max = -1e9, y_max = -1e9;
    const double corners[4][2] = {
        {0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}};
    for (const auto& corner : corners) {
        pixman_f_vector v{{corner[0], corner[1], 1.0}};
        pixman_f_transform_point(&forward, &v);
        x_min = std::min(x_min, v.v[0]);
        x_max = std::max(x_max, v.v[0]);
        y_min = std::min(y_min, v.v[1]);
        y_max = std::max(y_max, v.v[1]);
    }
    place.box = ClipToFrame({static_cast<int>(std::floor(x_min)), static_cast<int>(std::floor(y_min)),
                             static_cast<int>(std::ceil(x_max)), static_cast<int>(std::ceil(y_max))});
    return place;
}

PixelBox BoxOf(const QuadCall& call) {
    return Place(call.texture.texture, call.quad).box;
}

void Paint(const ClearCall& call) {
    ForEachClipped(BoxOf(call), [&](const PixelBox& part) {
        for (int y = part.y0; y < part.y1; ++y) {
            uint32_t* row = g_frame.data() + static_cast<size_t>(y) * kFrameWidth;
            std::fill(row + part.x0, row + part.x1, 0xFF000000u | call.rgb);
        }
    });
}

void Paint(const RectCall& call) {
    const PixelBox box = BoxOf(call);
    if (box.Empty()) return;
    const uint32_t a = call.argb >> 24;
    pixman_image_t* solid = SolidImage(a, Multiply8((call.argb >> 16) & 0xFF, a),
                                       Multiply8((call.argb >> 8) & 0xFF, a), Multiply8(call.argb & 0xFF, a));
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, FrameImage(), 0, 0, 0, 0, box.x0, box.y0,
                             box.x1 - box.x0, box.y1 - box.y0);
    pixman_image_unref(solid);
}

void Paint(const StretchedCall& call) {
    const PixelBox box = BoxOf(call);
    if (box.Empty()) return;
    const Texture* texture = call.texture.texture;
    StretchedDrawing& last = g_last_stretched;
    if (last.Same(texture, call.left, call.top, call.right, call.bottom, call.brightness)) {
        const auto stride = static_cast<size_t>(box.x1 - box.x0);
        ForEachClipped(box, [&](const PixelBox& part) {
            const uint32_t* from =
                last.pixels.data() + static_cast<size_t>(part.y0 - box.y0) * stride + (part.x0 - box.x0);
            CopyBox(part, from, stride, FrameAt(part), kFrameWidth);
        });
        return;
    }
    pixman_image_t* view = TextureView(texture, 0, 0, texture->width, texture->height);
    // Destination pixel centres map back onto the texture: u = (x - left) * texture width / screen width.
    const double sx = texture->width / (call.right - call.left),
                 sy = texture->height / (call.bottom - call.top);
    pixman_f_transform to_texture{};
    pixman_f_transform_init_translate(&to_texture, -call.left, -call.top);
    pixman_f_transform_scale(&to_texture, nullptr, sx, sy);
    pixman_transform fixed{};
    pixman_transform_from_pixman_f_transform(&fixed, &to_texture);
    pixman_image_set_transform(view, &fixed);
    pixman_image_set_filter(view, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(view, PIXMAN_REPEAT_NORMAL);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, FrameImage(), box.x0, box.y0, 0, 0, box.x0, box.y0, w,
                             h);
    pixman_image_unref(view);
    const double dim = 1.0 - std::clamp(call.brightness, 0.0, 1.0);
    const auto shade = static_cast<uint32_t>(dim * 255.0 + 0.5);
    if (shade > 0) {
        // The stored picture times the brightness: black laid over it at the complementary opacity.
        pixman_image_t* black = SolidImage(shade, 0, 0, 0);
        pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, FrameImage(), 0, 0, 0, 0, box.x0, box.y0, w, h);
        pixman_image_unref(black);
    }
    if (!ClipHolds(box)) {  // only part of it was drawn: nothing to keep
        last = StretchedDrawing{};
        return;
    }
    // What was drawn replaced everything under it, so it can stand for the next drawing of the same.
    last = StretchedDrawing{texture, call.left, call.top, call.right, call.bottom, call.brightness, box, {}};
    last.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    CopyBox(box, FrameAt(box), kFrameWidth, last.pixels.data(), static_cast<size_t>(w));
}

void Paint(const QuadCall& call) {
    const Texture* texture = call.texture.texture;
    const QuadPlacement place = Place(texture, call.quad);
    if (place.box.Empty()) return;
    const int width = place.right - place.left, height = place.bottom - place.top;
    const QuadSource source = SourceFor(texture, place.left, place.top, width, height, call.quad.color);
    if (place.exact) {
        CompositeTinted(source.image, source.color, place.box.x0 - place.dx, place.box.y0 - place.dy,
                        place.box);
    } else {
        pixman_transform fixed{};
        pixman_transform_from_pixman_f_transform(&fixed, &place.backward);
        if (place.turned && !IsTinted(source.color)) {
            // One pass of our own, to the bit what pixman's general path gives in three.
            ForEachClipped(place.box, [&](const PixelBox& part) {
                BlendTurnedTexels(source.texels, fixed, source.color >> 24,
                                  PixelSpan{g_frame.data(), kFrameWidth, part.x0, part.y0, part.x1, part.y1});
            });
        } else {  // pixman's own paths are faster for a quad only scaled, and keep a large tinted one exact
            pixman_image_set_transform(source.image, &fixed);
            pixman_image_set_filter(source.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            CompositeTinted(source.image, source.color, place.box.x0, place.box.y0, place.box);
        }
    }
    pixman_image_unref(source.image);
}

void PaintAll(const std::vector<NotedCall>& calls) {
    for (const NotedCall& noted : calls) std::visit([](const auto& call) { Paint(call); }, noted.call);
}

// Frames ---------------------------------------------------------------------------------------------------

bool g_in_frame = false;
std::vector<NotedCall> g_frame_calls;  // the calls of the frame being drawn
std::vector<NotedCall> g_shown_calls;  // the calls that drew the buffer, from a clear
bool g_shown_known = false;            // false: the buffer is not (only) what g_shown_calls drew
std::vector<Texture*> g_doomed;        // destroyed during the frame, deleted once it is drawn
constexpr int kMostDamageRects = 16;   // a ragged damage is redrawn as its bounds

void DeleteTexture(Texture* texture) {
    ForgetTintedCopiesOf(texture);
    if (g_last_stretched.texture == texture) g_last_stretched = StretchedDrawing{};
    delete texture;
}

template <typename Call>
void Draw(const Call& call) {
    if (g_in_frame) {
        g_frame_calls.push_back(NotedCall{call, BoxOf(call)});
        return;
    }
    g_shown_known = false;
    Paint(call);
}

void AddBox(pixman_region32_t* region, const PixelBox& box) {
    if (box.Empty()) return;
    pixman_region32_union_rect(region, region, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

// The pixels where the frame's calls can draw differently from the shown ones: what the calls that differ
// between the common beginning and the common end cover, in either list. Before the first differing call
// the two drawings are the same everywhere, and later common calls change a pixel only from its own value.
void DamageBetween(const std::vector<NotedCall>& before, const std::vector<NotedCall>& now,
                   pixman_region32_t* damage) {
    const size_t common = std::min(before.size(), now.size());
    size_t head = 0;
    while (head < common && before[head] == now[head]) ++head;
    size_t tail = 0;
    while (tail < common - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    for (size_t i = head; i < before.size() - tail; ++i) AddBox(damage, before[i].box);
    for (size_t i = head; i < now.size() - tail; ++i) AddBox(damage, now[i].box);
}

}  // namespace

Texture* CreateTexture(Picture picture) {
    static uint64_t next_serial = 1;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        return nullptr;
    }
    return new Texture{picture.width, picture.height, std::move(picture.pixels), next_serial++};
}

void DestroyTexture(Texture* texture) {
    if (texture == nullptr) return;
    if (g_in_frame) {
        g_doomed.push_back(texture);
        return;
    }
    DeleteTexture(texture);
}

const uint32_t* FramePixels() {
    return g_frame.data();
}

void SetDrawingRecorder(const DrawingRecorder* recorder) {
    g_recorder = recorder;
}

Picture TexturePicture(const Texture* texture) {
    Picture picture;
    if (texture == nullptr) return picture;
    picture.width = texture->width;
    picture.height = texture->height;
    picture.pixels = texture->pixels;
    return picture;
}

void BeginFrame() {
    g_in_frame = true;
    g_frame_calls.clear();
}

FrameRect FinishFrame() {
    g_in_frame = false;
    const bool whole =
        !g_frame_calls.empty() && std::holds_alternative<ClearCall>(g_frame_calls.front().call);
    pixman_region32_t damage;
    pixman_region32_init(&damage);
    if (whole && g_shown_known) {
        DamageBetween(g_shown_calls, g_frame_calls, &damage);
    } else {
        for (const NotedCall& noted : g_frame_calls) AddBox(&damage, noted.box);
    }
    const pixman_box32_t bounds = *pixman_region32_extents(&damage);
    if (pixman_region32_n_rects(&damage) > kMostDamageRects) {
        pixman_region32_reset(&damage, &bounds);
    }
    const bool everywhere = bounds.x1 == 0 && bounds.y1 == 0 && bounds.x2 == kFrameWidth &&
                            bounds.y2 == kFrameHeight && pixman_region32_n_rects(&damage) == 1;
    if (pixman_region32_not_empty(&damage)) {
        if (whole && !everywhere) {
            pixman_image_set_clip_region32(FrameImage(), &damage);
            g_clip = &damage;
        }
        PaintAll(g_frame_calls);
        g_clip = nullptr;
        pixman_image_set_clip_region32(FrameImage(), nullptr);
    }
    pixman_region32_fini(&damage);
    g_shown_known = whole;
    g_shown_calls.swap(g_frame_calls);
    g_frame_calls.clear();
    for (Texture* texture : g_doomed) DeleteTexture(texture);
    g_doomed.clear();
    return FrameRect{bounds.x1, bounds.y1, bounds.x2, bounds.y2};
}

void ForgetLastFrame() {
    g_shown_known = false;
}

void ClearFrame(uint32_t rgb) {
    if (g_recorder != nullptr) g_recorder->clear(rgb);
    Draw(ClearCall{rgb});
}

void BlendFrameRect(double x, double y, double width, double height, uint32_t argb) {
    if (g_recorder != nullptr) g_recorder->blend_rect(x, y, width, height, argb);
    Draw(RectCall{x, y, width, height, argb});
}

void DrawTextureStretched(const Texture* texture, double left, double top, double right, double bottom,
                          double brightness) {
    if (g_recorder != nullptr) g_recorder->stretched(texture, left, top, right, bottom, brightness);
    Draw(StretchedCall{RefTo(texture), left, top, right, bottom, brightness});
}

void DrawSpriteQuad(const Texture* texture, const SpriteQuad& quad) {
    if (g_recorder != nullptr) g_recorder->quad(texture, quad);
    Draw(QuadCall{RefTo(texture), quad});
}

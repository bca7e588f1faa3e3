#include "game/widgets/network_notice.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/picture.h"

namespace {

constexpr const char* kNoticePicture = "grp/netmes.dds";

struct Cell {
    int left, top, width, height;
};

enum class Place { Middle, BottomRightCorner, Top };
constexpr int kMargin = 8;  // between a notice at the screen's edge and the edge

// A notice: its panel in the picture, where the panel goes on the screen, and where its digit goes in the
// panel (none when the notice has no number).
struct NoticeLayout {
    Cell panel;
    Place place;
    bool has_digit;
    int digit_x, digit_y;
};

constexpr int kDigitWidth = 14;
constexpr int kDigitHeight = 24;
constexpr int kDigitTop = 172;
constexpr int kDigitPitch = 16;

// Indexed by NetworkNotice.
constexpr NoticeLayout kLayouts[] = {
    {{288, 0, 224, 40}, Place::Middle, false, 0, 0},
    {{0, 0, 288, 88}, Place::Middle, true, 148, 30},
    {{0, 92, 320, 40}, Place::Middle, false, 0, 0},
    {{288, 44, 200, 26}, Place::BottomRightCorner, false, 0, 0},
    {{0, 136, 480, 32}, Place::Top, true, 124, 4},
};
static_assert(std::size(kLayouts) == static_cast<size_t>(NetworkNotice::PeerDropped) + 1);

Texture* g_notice_texture = nullptr;
bool g_load_tried = false;

// The picture is read once; a picture that could not be read is not tried again every frame.
const Texture* NoticeTexture() {
    if (!g_load_tried) {
        g_load_tried = true;
        Picture picture;
        if (LoadPicture(kNoticePicture, picture)) g_notice_texture = CreateTexture(std::move(picture));
    }
    return g_notice_texture;
}

void DrawCell(const Texture* texture, const Cell& cell, int x, int y) {
    DrawSpriteQuad(texture, SpriteQuad{.src_left = cell.left,
                                       .src_top = cell.top,
                                       .src_width = cell.width,
                                       .src_height = cell.height,
                                       .x = static_cast<double>(x),
                                       .y = static_cast<double>(y)});
}

struct ScreenPoint {
    int x, y;
};

ScreenPoint PanelCorner(const NoticeLayout& layout) {
    const int centred_x = (kFrameWidth - layout.panel.width) / 2;
    switch (layout.place) {
        case Place::Middle:
            return {centred_x, (kFrameHeight - layout.panel.height) / 2};
        case Place::BottomRightCorner:
            return {kFrameWidth - kMargin - layout.panel.width, kFrameHeight - kMargin - layout.panel.height};
        case Place::Top:
            return {centred_x, kMargin};
    }
    return {0, 0};
}

}  // namespace

void DrawNetworkNotice(NetworkNotice notice, int number) {
    const Texture* texture = NoticeTexture();
    if (texture == nullptr) return;
    const NoticeLayout& layout = kLayouts[static_cast<int>(notice)];
    const ScreenPoint corner = PanelCorner(layout);
    DrawCell(texture, layout.panel, corner.x, corner.y);
    if (!layout.has_digit || number < 0 || number > 9) return;
    const Cell digit{kDigitPitch * number, kDigitTop, kDigitWidth, kDigitHeight};
    DrawCell(texture, digit, corner.x + layout.digit_x, corner.y + layout.digit_y);
}

void ReleaseNetworkNotices() {
    DestroyTexture(g_notice_texture);
    g_notice_texture = nullptr;
    g_load_tried = false;
}

#pragma once
// Helpers shared by the game's tests: recorded message boxes, pictures of known texels, frame reads.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/compositor.h"
#include "game/platform/message_box.h"
#include "game/platform/picture.h"

namespace test_support {

inline std::vector<std::pair<std::string, std::string>>& RecordedMessages() {
    static std::vector<std::pair<std::string, std::string>> messages;
    return messages;
}

// Message boxes are recorded (text, title) instead of shown, until the returned guard goes.
struct RecordMessageBoxes {
    RecordMessageBoxes() {
        RecordedMessages().clear();
        SetMessageBoxHandler([](const char* text, const char* title) { RecordedMessages().emplace_back(text, title); });
    }
    ~RecordMessageBoxes() { SetMessageBoxHandler(nullptr); }
};

// A picture of one premultiplied colour.
inline Picture SolidPicture(int width, int height, uint32_t argb) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, argb);
    return picture;
}

inline uint32_t FramePixel(int x, int y) { return FramePixels()[static_cast<size_t>(y) * kFrameWidth + x]; }

inline uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFFu; }

// The bounding box of the frame pixels whose colour differs from `background`: {x0, y0, x1, y1}, x1/y1 exclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Box&) const = default;
};
inline Box ChangedBox(uint32_t background) {
    Box box{kFrameWidth, kFrameHeight, 0, 0};
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            if (Rgb(FramePixel(x, y)) == Rgb(background)) continue;
            if (x < box.x0) box.x0 = x;
            if (y < box.y0) box.y0 = y;
            if (x + 1 > box.x1) box.x1 = x + 1;
            if (y + 1 > box.y1) box.y1 = y + 1;
        }
    }
    return box;
}

}  // namespace test_support

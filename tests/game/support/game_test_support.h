#pragma once
// Helpers shared by the game's tests: recorded message boxes, pictures of known texels, frame reads.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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
        SetMessageBoxHandler(
            [](const char* text, const char* title) { RecordedMessages().emplace_back(text, title); });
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

inline uint32_t FramePixel(int x, int y) {
    return FramePixels()[static_cast<size_t>(y) * kFrameWidth + x];
}

inline uint32_t Rgb(uint32_t pixel) {
    return pixel & 0xFFFFFFu;
}

// The bounding box of the frame pixels whose colour differs from `background`: {x0, y0, x1, y1}, x1/y1
// exclusive.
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

// A fresh empty folder as the current directory for as long as the object lives (the game reads its files
// relative to the current directory); removed again afterwards.
class TemporaryWorkingFolder {
  public:
    explicit TemporaryWorkingFolder(const std::string& name)
        : previous_(std::filesystem::current_path()),
          folder_(std::filesystem::temp_directory_path() /
                  ("korokoro-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    ~TemporaryWorkingFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    TemporaryWorkingFolder(const TemporaryWorkingFolder&) = delete;
    TemporaryWorkingFolder& operator=(const TemporaryWorkingFolder&) = delete;

  private:
    std::filesystem::path previous_, folder_;
};

// Writes bytes to a file, making its folder first.
inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A RIFF WAVE file of PCM sample data.
inline std::vector<uint8_t> WavFile(int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> file;
    const auto text = [&file](const char* chars) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(chars[i]));
    };
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto block = static_cast<uint32_t>(channels * bits / 8);
    text("RIFF");
    put(static_cast<uint32_t>(36 + data.size()), 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * block, 4);
    put(block, 2);
    put(static_cast<uint32_t>(bits), 2);
    text("data");
    put(static_cast<uint32_t>(data.size()), 4);
    file.reserve(file.size() + data.size());
    for (uint8_t byte : data) file.push_back(byte);
    return file;
}

}  // namespace test_support

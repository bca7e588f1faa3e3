#pragma once
// What the fuzz targets share: for those that read files, a private temporary folder as the current
// directory (removed when the fuzzer exits), message boxes ignored, and each input written to a file
// there; for the picture decoders, the check of what they decode.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/message_box.h"

namespace fuzz_support {

// The frames a sound device asks the mixer for at a time.
inline constexpr int kDeviceFrames = 1024;

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

// Makes a fresh folder under the temporary folder and enters it, with the given subfolders.
inline void EnterPrivateFolder(const char* name, std::initializer_list<const char*> subfolders = {}) {
    std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
    Folder() = folder;
    for (const char* sub : subfolders) std::filesystem::create_directories(sub);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(Folder(), error);
    });
    SetMessageBoxHandler([](const char*, const char*) {});
}

inline void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file || std::fwrite(data, 1, size, file.get()) != size) std::abort();
}

// Whether every pixel is premultiplied: no colour channel above its alpha.
inline bool Premultiplied(const std::vector<uint32_t>& pixels) {
    for (uint32_t p : pixels) {
        const uint32_t a = p >> 24;
        if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a) return false;
    }
    return true;
}

}  // namespace fuzz_support

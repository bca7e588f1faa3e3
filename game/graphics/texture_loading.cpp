// Pictures into texture slots: loose files first, then the resource archive of the picture's folder; in
// English, the English edition's own picture before either.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/data/archive.h"
#include "game/data/language.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/message_box.h"
#include "game/platform/picture.h"

int g_last_effect_number = 0;

namespace {

// The English edition's own picture for a "grp/…" path: a loose file in grp_en/, else a member of
// grp_en.dat. False when it has none, and the game's picture serves.
bool LoadEnglishPicture(const char* name, Picture& picture) {
    constexpr std::string_view kFolder = "grp/";
    const std::string_view path(name);
    if (g_language != Language::English || !path.starts_with(kFolder)) return false;
    const std::string english = "grp_en/" + std::string(path.substr(kFolder.size()));
    std::error_code error;
    if (std::filesystem::is_regular_file(english, error)) return LoadPictureFile(english.c_str(), picture);
    std::unique_ptr<uint8_t[]> data;
    const size_t size = ReadArchiveMemberIfPresent(english.c_str(), data);
    return data != nullptr && DecodePicture(data.get(), size, picture);
}

}  // namespace

bool LoadPicture(const char* path, Picture& picture) {
    // Paths are short fixed names; anything longer is cut as the game's path buffer always cut it.
    char name[48];
    std::snprintf(name, sizeof name, "%s", path);
    if (LoadEnglishPicture(name, picture)) return true;
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error)) return LoadPictureFile(name, picture);
    std::unique_ptr<uint8_t[]> data;
    const size_t size = ReadArchiveMember(name, data);
    return data != nullptr && DecodePicture(data.get(), size, picture);
}

int LoadTexture(const char* path, int slot) {
    if (SlotHoldsPicture(slot, path)) return 0;
    PutTextureInSlot(slot, nullptr);
    Picture picture;
    if (!LoadPicture(path, picture)) return -1;
    Texture* texture = CreateTexture(std::move(picture));
    if (texture == nullptr) return -1;
    PutTextureInSlot(slot, texture);
    NoteSlotPicture(slot, path);
    return 0;
}

void LoadEffectPicture(int effect_number) {
    if (effect_number == g_last_effect_number) return;
    g_last_effect_number = effect_number;
    char path[48];
    std::snprintf(path, sizeof path, "grp/effect%d.bmp", effect_number);
    if (LoadTexture(path, 3) < 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%s  ID=%d", InLanguage("リード失敗", "Could not read"),
                      effect_number);
        ShowMessageBox(text, "TITLE");
    }
}

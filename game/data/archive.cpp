#include "game/data/archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "game/data/language.h"
#include "game/platform/message_box.h"

namespace {

constexpr uint64_t kTableEntries = 256;
constexpr uint64_t kTablesAt = 16;
constexpr uint32_t kMaxOffsetWidth = 4;
constexpr uint32_t kMaxNameWidth = 32;
// Far above any picture of the game; a larger member means a damaged offset table.
constexpr uint64_t kMaxMemberSize = uint64_t{256} << 20;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

bool ReadAt(FILE* file, uint64_t offset, void* buffer, size_t count) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(buffer, 1, count, file) == count;
}

uint32_t ReadLe(const uint8_t* p, uint32_t width) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return value;
}

// The first two non-empty components of a "folder/name" path.
bool SplitPath(const std::string& path, std::string& folder, std::string& member) {
    std::string* parts[] = {&folder, &member};
    size_t found = 0;
    size_t pos = 0;
    while (found < 2) {
        pos = path.find_first_not_of('/', pos);
        if (pos == std::string::npos) break;
        const size_t end = path.find('/', pos);
        *parts[found++] = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end;
    }
    return found == 2;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Zero-terminated names compared without regard to case over at most 32 characters.
bool SameName(const char* a, const char* b) {
    for (size_t i = 0; i < kMaxNameWidth; ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
        if (a[i] == '\0') return true;
    }
    return true;
}

struct Extent {
    uint64_t begin = 0;
    uint64_t end = 0;
};

// Finds the member's bytes. Anything the tables say that would read outside the file, run backwards
// or exceed a sane size counts as the member not being there.
bool FindMember(FILE* file, uint64_t fileSize, const std::string& member, Extent& extent) {
    // The header and both tables take at most 9 KiB: read them at once, as far as the file goes.
    std::vector<uint8_t> tables(static_cast<size_t>(
        std::min(fileSize, kTablesAt + kTableEntries * (kMaxOffsetWidth + kMaxNameWidth))));
    if (tables.size() < 8 || !ReadAt(file, 0, tables.data(), tables.size())) return false;
    auto holds = [&tables](uint64_t at, uint64_t count) { return at + count <= tables.size(); };

    const uint32_t offsetWidth = ReadLe(tables.data(), 4);
    const uint32_t nameWidth = ReadLe(tables.data() + 4, 4);
    if (offsetWidth == 0 || offsetWidth > kMaxOffsetWidth || nameWidth == 0 || nameWidth > kMaxNameWidth) {
        return false;
    }
    const uint64_t namesAt = kTablesAt + kTableEntries * offsetWidth;
    // The last entry of the offset table only ends the member before it, so 255 names at most.
    for (uint64_t i = 0; i + 1 < kTableEntries; ++i) {
        const uint64_t nameAt = namesAt + i * nameWidth;
        if (!holds(nameAt, nameWidth)) return false;
        char name[kMaxNameWidth + 1] = {};
        std::memcpy(name, tables.data() + nameAt, nameWidth);
        if (SameName(name, member.c_str())) {
            const uint64_t offsetAt = kTablesAt + i * offsetWidth;
            if (!holds(offsetAt, 2 * offsetWidth)) return false;
            extent.begin = ReadLe(tables.data() + offsetAt, offsetWidth);
            extent.end = ReadLe(tables.data() + offsetAt + offsetWidth, offsetWidth);
            return extent.begin <= extent.end && extent.end <= fileSize &&
                   extent.end - extent.begin <= kMaxMemberSize;
        }
        if (name[0] == '\0') return false;
    }
    return false;
}

enum class Absence { Reported, Quiet };

size_t ReadMember(const char* path, std::unique_ptr<uint8_t[]>& data, Absence absence) {
    const bool report = absence == Absence::Reported;
    data.reset();
    std::string folder;
    std::string member;
    if (path == nullptr || !SplitPath(path, folder, member)) return 0;
    const std::string archiveName = folder + ".dat";

    std::error_code error;
    if (!std::filesystem::exists(archiveName, error)) {
        // A hint for a picture left beside the program instead of in its folder.
        if (report && std::filesystem::exists(member, error))
            ShowMessageBox(member.c_str(), InLanguage("発見2", "Found beside the program"));
        return 0;
    }
    File file(std::filesystem::is_regular_file(archiveName, error) ? std::fopen(archiveName.c_str(), "rb")
                                                                   : nullptr,
              std::fclose);
    if (!file) {
        if (report) {
            ShowMessageBox(archiveName.c_str(),
                           InLanguage("ファイルオープンに失敗", "The file could not be opened"));
        }
        return 0;
    }

    Extent extent;
    const long fileSize = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
    const bool found =
        fileSize >= 0 && FindMember(file.get(), static_cast<uint64_t>(fileSize), member, extent);
    if (!found) {
        if (report) {
            ShowMessageBox(member.c_str(), InLanguage("ファイルが見つかりません", "File not found"));
            ShowMessageBox(path, archiveName.c_str());
        }
        return 0;
    }

    const auto size = static_cast<size_t>(extent.end - extent.begin);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (!buffer) return 0;
    size_t read = 0;
    if (size > 0 && std::fseek(file.get(), static_cast<long>(extent.begin), SEEK_SET) == 0) {
        read = std::fread(buffer.get(), 1, size, file.get());
    }
    data = std::move(buffer);
    return read;
}

}  // namespace

size_t ReadArchiveMember(const char* path, std::unique_ptr<uint8_t[]>& data) {
    return ReadMember(path, data, Absence::Reported);
}

size_t ReadArchiveMemberIfPresent(const char* path, std::unique_ptr<uint8_t[]>& data) {
    return ReadMember(path, data, Absence::Quiet);
}

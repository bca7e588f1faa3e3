// pack <folder> <archive.dat>: writes every file of the folder as a member of a resource archive.
//
// Layout (little-endian): offset width (4) and name width (32), 8 reserved bytes, 256 offsets, 256 names
// of at most 31 ASCII characters padded with zero bytes, then the members' bytes in name order. Offset i
// starts member i and offset i + 1 ends it, so 255 members at most.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kEntries = 256;
constexpr size_t kMaxMembers = kEntries - 1;
constexpr uint32_t kOffsetWidth = 4;
constexpr uint32_t kNameWidth = 32;
constexpr size_t kMaxNameLength = kNameWidth - 1;
constexpr size_t kDataStart = 16 + kEntries * kOffsetWidth + kEntries * kNameWidth;

struct Member {
    std::string name;
    fs::path path;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "pack: %s\n", message.c_str());
    return 1;
}

bool PrintableAscii(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::string Lower(std::string name) {
    for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return name;
}

void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Collects the folder's files, refusing anything the game could not look up.
bool ListMembers(const fs::path& folder, std::vector<Member>& members, std::string& error) {
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = "folder does not exist: " + folder.string();
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file()) {
            error = "not a regular file (archives hold files only): " + name;
            return false;
        }
        if (!PrintableAscii(name)) {
            error = "file name is not ASCII: " + name;
            return false;
        }
        if (name.size() > kMaxNameLength) {
            error = "file name is longer than " + std::to_string(kMaxNameLength) + " characters: " + name;
            return false;
        }
        members.push_back({name, entry.path()});
    }
    if (code) {
        error = "cannot read folder " + folder.string() + ": " + code.message();
        return false;
    }
    if (members.size() > kMaxMembers) {
        error = "too many files: " + std::to_string(members.size()) + " (an archive holds at most " +
                std::to_string(kMaxMembers) + ")";
        return false;
    }
    // Sorted, so that the same folder always gives the same bytes.
    std::sort(members.begin(), members.end(),
              [](const Member& a, const Member& b) { return a.name < b.name; });
    for (size_t i = 1; i < members.size(); ++i) {
        // The game compares names without regard to case and would only ever find the first.
        if (Lower(members[i - 1].name) == Lower(members[i].name)) {
            error = "file names differ only in case: " + members[i - 1].name + ", " + members[i].name;
            return false;
        }
    }
    return true;
}

bool AppendFile(const fs::path& path, std::vector<uint8_t>& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    uint8_t buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        out.insert(out.end(), buffer, buffer + count);
    return std::ferror(file.get()) == 0;
}

bool BuildArchive(const std::vector<Member>& members, std::vector<uint8_t>& archive, std::string& error) {
    archive.assign(kDataStart, 0);
    PutLe32(archive, 0, kOffsetWidth);
    PutLe32(archive, 4, kNameWidth);
    for (size_t i = 0; i < members.size(); ++i) {
        PutLe32(archive, 16 + i * kOffsetWidth, static_cast<uint32_t>(archive.size()));
        std::copy(
            members[i].name.begin(), members[i].name.end(),
            archive.begin() + static_cast<std::ptrdiff_t>(16 + kEntries * kOffsetWidth + i * kNameWidth));
        if (!AppendFile(members[i].path, archive)) {
            error = "cannot read " + members[i].path.string();
            return false;
        }
        if (archive.size() > UINT32_MAX) {
            error = "archive would exceed 4 GiB";
            return false;
        }
    }
    PutLe32(archive, 16 + members.size() * kOffsetWidth, static_cast<uint32_t>(archive.size()));
    return true;
}

// Written beside the target and renamed over it, so a failed run never leaves half an archive.
bool WriteArchive(const fs::path& target, const std::vector<uint8_t>& archive, std::string& error) {
    fs::path temporary = target;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code code;
    fs::rename(temporary, target, code);
    if (code) {
        error = "cannot create " + target.string() + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack <folder> <archive.dat>\n");
        return 2;
    }
    std::vector<Member> members;
    std::vector<uint8_t> archive;
    std::string error;
    if (!ListMembers(argv[1], members, error) || !BuildArchive(members, archive, error) ||
        !WriteArchive(argv[2], archive, error)) {
        return Fail(error);
    }
    return 0;
}

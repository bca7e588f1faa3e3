#pragma once
// Builds archive files byte by byte for tests and fuzz seeds, including layouts the packer never writes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveMember {
    std::string name;
    std::vector<uint8_t> data;
};

// Tables of 256 entries, then the members' data in order; offset entry i + 1 ends member i.
inline std::vector<uint8_t> BuildArchive(const std::vector<ArchiveMember>& members, uint32_t offsetWidth = 4,
                                         uint32_t nameWidth = 32) {
    const size_t namesAt = 16 + 256 * size_t{offsetWidth};
    const size_t dataAt = namesAt + 256 * size_t{nameWidth};
    size_t total = dataAt;
    for (const ArchiveMember& m : members) total += m.data.size();
    std::vector<uint8_t> archive(total, 0);
    auto putLe = [&archive](size_t at, uint64_t value, uint32_t width) {
        for (uint32_t i = 0; i < width; ++i) archive[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    putLe(0, offsetWidth, 4);
    putLe(4, nameWidth, 4);
    size_t offset = dataAt;
    for (size_t i = 0; i <= members.size() && i < 256; ++i) {
        putLe(16 + i * offsetWidth, offset, offsetWidth);
        if (i == members.size()) break;
        const std::string& name = members[i].name;
        std::copy_n(name.begin(), std::min<size_t>(name.size(), nameWidth),
                    archive.begin() + namesAt + i * nameWidth);
        std::copy(members[i].data.begin(), members[i].data.end(), archive.begin() + offset);
        offset += members[i].data.size();
    }
    return archive;
}

// Overwrites offset-table entry `index` of an archive built with offset width 4.
inline void SetArchiveOffset(std::vector<uint8_t>& archive, size_t index, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) archive[16 + index * 4 + i] = static_cast<uint8_t>(value >> (8 * i));
}

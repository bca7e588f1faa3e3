// Writes the fuzzers' seed files: small valid DDS files of every format, small archives, saved games,
// and the installer's text files (Setup.INI in UTF-8 and in Shift-JIS, an install log).
// Usage: fuzz_seeds dds|archive|save|setup_text FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/data/archive_builder.h"
#include "tools/common/dds_writer.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint32_t> Pixels(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint32_t>(i * 0x9E3779B9u) | (i % 3 ? 0xFF000000u : 0);
    return pixels;
}

void WriteDdsSeeds(const std::filesystem::path& folder) {
    const DdsFormat formats[] = {
        DdsFormat::A8R8G8B8, DdsFormat::X8R8G8B8, DdsFormat::R8G8B8, DdsFormat::A1R5G5B5, DdsFormat::X1R5G5B5,
        DdsFormat::A4R4G4B4, DdsFormat::R5G6B5,   DdsFormat::DXT1,   DdsFormat::DXT3,     DdsFormat::DXT5};
    for (const DdsFormat format : formats) {
        for (const auto& [width, height] : {std::pair{5, 3}, std::pair{8, 8}}) {
            const std::vector<uint32_t> pixels = Pixels(width, height);
            WriteFile(folder / ("f" + std::to_string(static_cast<int>(format)) + "_" + std::to_string(width) +
                                ".dds"),
                      EncodeDds(width, height, pixels.data(), format));
        }
    }
}

void WriteArchiveSeeds(const std::filesystem::path& folder) {
    const std::vector<uint32_t> pixels = Pixels(4, 4);
    const std::vector<ArchiveMember> members = {
        {"A.DDS", EncodeDds(4, 4, pixels.data(), DdsFormat::DXT1)},
        {"mes_3.dds", {1, 2, 3, 4, 5}},
        {"Empty.bin", {}},
    };
    WriteFile(folder / "three.dat", BuildArchive(members));
    WriteFile(folder / "narrow.dat", BuildArchive(members, 2, 12));
    WriteFile(folder / "none.dat", BuildArchive({}));
}

void WriteSaveSeeds(const std::filesystem::path& folder) {
    // A save of the fresh state, with the "ID=" marks where a real one has them, and an empty file.
    std::vector<uint8_t> save(18423, 0);
    for (int p = 0; p < 4; ++p) {
        const std::string id = "ID=" + std::to_string(p);
        std::copy(id.begin(), id.end(), save.begin() + 128 + p * 88);
    }
    WriteFile(folder / "fresh.dat", save);
    WriteFile(folder / "empty.dat", {});
}

void WriteSetupTextSeeds(const std::filesystem::path& folder) {
    const std::string ini =
        "[Identification]\r\nID=K-LNtw_Installer1\r\n\r\n[BasicOption]\r\n ExecFile = korokoro \r\n"
        "SoftName=\xe3\x81\x93\xe3\x82\x8d\xe3\x81\x93\xe3\x82\x8d\r\n[AdvanceOption]\r\nAfterOpen=readme."
        "txt\r\n";
    WriteFile(folder / "setup_utf8.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    // The same name in Shift-JIS: こ ろ こ ろ タ ウ ン.
    const std::string sjis =
        "[BasicOption]\r\nSoftName=\x82\xb1\x82\xeb\x82\xb1\x82\xeb\x83\x5e\x83\x45\x83\x93\r\n";
    WriteFile(folder / "setup_sjis.ini", std::vector<uint8_t>(sjis.begin(), sjis.end()));
    const std::string log = "/home/u/.local/share/game/korokoro\r\n/home/u/.local/share/game/grp.dat\r\n";
    WriteFile(folder / "install.log", std::vector<uint8_t>(log.begin(), log.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds dds|archive|save|setup_text FOLDER\n");
        return 2;
    }
    const std::string kind = argv[1];
    std::filesystem::create_directories(argv[2]);
    if (kind == "dds") {
        WriteDdsSeeds(argv[2]);
    } else if (kind == "archive") {
        WriteArchiveSeeds(argv[2]);
    } else if (kind == "save") {
        WriteSaveSeeds(argv[2]);
    } else if (kind == "setup_text") {
        WriteSetupTextSeeds(argv[2]);
    } else {
        std::fprintf(stderr, "fuzz_seeds: unknown kind %s\n", argv[1]);
        return 2;
    }
    return 0;
}

// Writes the fuzzers' seed files: small valid DDS files of every format, small archives, saved games,
// the installer's text files (Setup.INI in UTF-8 and in Shift-JIS, an install log), WAV and MIDI files,
// soundfonts, message tables, BMP and JPEG pictures, the installer's store, user-dirs.dirs, install logs
// and network messages.
// Usage: fuzz_seeds KIND FOLDER

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/graphics/messages.h"
#include "game/save/save_data.h"
#include "tests/fuzz/fuzz_setup_support.h"
#include "tests/game/data/archive_builder.h"
#include "tests/game/platform/soundfont_builder.h"
#include "tests/game/sound/song_builder.h"
#include "tests/game/support/playable_state.h"
#include "tests/net/net_message_samples.h"
#include "tools/common/dds_writer.h"

namespace {

// Writes the bytes as the whole file, replacing anything already there. A failure to open or write
// is not reported.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Indices not divisible by three get the top byte forced to 0xFF. At i = 0, 3, 6 … the top byte
// keeps whatever the product leaves, which is 0 at i = 0.
std::vector<uint32_t> Pixels(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint32_t>(i * 0x9E3779B9u) | (i % 3 ? 0xFF000000u : 0);
    return pixels;
}

// Writes each of the ten formats at 5×3 and 8×8, twenty files named f<format number>_<width>.dds.
// The 5×3 size leaves partial 4×4 blocks in the DXT formats and an odd row length in all of them.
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
    // The names differ in case from those fuzz_archive asks for (grp/a.dds, grp/MES_3.DDS,
    // grp/empty.bin), and one member holds no bytes.
    const std::vector<ArchiveMember> members = {
        {"A.DDS", EncodeDds(4, 4, pixels.data(), DdsFormat::DXT1)},
        {"mes_3.dds", {1, 2, 3, 4, 5}},
        {"Empty.bin", {}},
    };
    WriteFile(folder / "three.dat", BuildArchive(members));
    // The same members, built with BuildArchive's two further arguments set to 2 and 12.
    WriteFile(folder / "narrow.dat", BuildArchive(members, 2, 12));
    // An archive with no members at all.
    WriteFile(folder / "none.dat", BuildArchive({}));
}

void WriteSaveSeeds(const std::filesystem::path& folder) {
    // A save of the fresh state, with the "ID=" marks where a real one has them, and an empty file.
    std::vector<uint8_t> save(18423, 0);
    // Each mark lands 88 bytes after the one before: ID=0 at offset 128, ID=1 at 216, ID=2 at 304
    // and ID=3 at 392. Every other byte stays zero.
    for (int p = 0; p < 4; ++p) {
        const std::string id = "ID=" + std::to_string(p);
        std::copy(id.begin(), id.end(), save.begin() + 128 + p * 88);
    }
    // fresh.dat is 18423 bytes, zero apart from the marks; empty.dat has no bytes.
    WriteFile(folder / "fresh.dat", save);
    WriteFile(folder / "empty.dat", {});
    // A save the game writes itself, of a new game with a person: one that is played on.
    const std::filesystem::path here = std::filesystem::current_path();
    // SaveGame writes relative to the current directory, so the seed folder is made current for
    // the save and the previous directory is restored afterwards.
    std::filesystem::current_path(folder);
    // Readies a new game with a person before SaveGame writes it.
    test_support::SetUpPlayableState();
    SaveGame();
    // The file SaveGame left in kSaveFolder is moved out as new_game.dat, and the folder is then
    // removed.
    std::filesystem::rename(std::filesystem::path(kSaveFolder) / kSaveFile, "new_game.dat");
    std::filesystem::remove(kSaveFolder);
    std::filesystem::current_path(here);
}

void WriteSetupTextSeeds(const std::filesystem::path& folder) {
    // CRLF line ends, three sections, a key and value wrapped in spaces, a UTF-8 name, and a value
    // split across two adjacent literals that join into one.
    const std::string ini =
        "[Identification]\r\nID=K-LNtw_Installer1\r\n\r\n[BasicOption]\r\n ExecFile = korokoro \r\n"
        "SoftName=\xe3\x81\x93\xe3\x82\x8d\xe3\x81\x93\xe3\x82\x8d\r\n[AdvanceOption]\r\nAfterOpen=readme."
        "txt\r\n";
    WriteFile(folder / "setup_utf8.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    // The same name in Shift-JIS: こ ろ こ ろ タ ウ ン.
    const std::string sjis =
        "[BasicOption]\r\nSoftName=\x82\xb1\x82\xeb\x82\xb1\x82\xeb\x83\x5e\x83\x45\x83\x93\r\n";
    WriteFile(folder / "setup_sjis.ini", std::vector<uint8_t>(sjis.begin(), sjis.end()));
    // Two absolute paths, one per CRLF line.
    const std::string log = "/home/u/.local/share/game/korokoro\r\n/home/u/.local/share/game/grp.dat\r\n";
    WriteFile(folder / "install.log", std::vector<uint8_t>(log.begin(), log.end()));
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Appends the low `count` bytes of value, least significant first: PutLe(b, 0x1234, 2) adds 0x34,
// then 0x12.
void PutLe(std::vector<uint8_t>& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutBe(std::vector<uint8_t>& bytes, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Appends exactly four characters of the tag without its terminating zero, so every tag must hold
// at least four characters.
void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// A PCM WAVE file, optionally with a list chunk of odd size before the samples.
std::vector<uint8_t> Wav(int channels, int rate, int bits, int frames, bool extra_chunk) {
    // Bytes per frame: two channels of 16 bits give 4, one channel of 8 bits gives 1.
    const int align = channels * bits / 8;
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    // The fmt chunk holds its length 16, format 1, channels, rate, bytes per second, align and
    // bits. For stereo16.wav the bytes per second are 22050 × 4 = 88200.
    PutLe(body, 16, 4);
    PutLe(body, 1, 2);
    PutLe(body, static_cast<uint32_t>(channels), 2);
    PutLe(body, static_cast<uint32_t>(rate), 4);
    PutLe(body, static_cast<uint32_t>(rate * align), 4);
    PutLe(body, static_cast<uint32_t>(align), 2);
    PutLe(body, static_cast<uint32_t>(bits), 2);
    if (extra_chunk) {
        PutTag(body, "LIST");
        // The chunk length says 3 while four bytes follow, the fourth being the pad byte.
        PutLe(body, 3, 4);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // padded to an even size
    }
    PutTag(body, "data");
    PutLe(body, static_cast<uint32_t>(frames * align), 4);
    // Each sample byte is i × 7 truncated to a byte, so the samples are not all zero.
    for (int i = 0; i < frames * align; ++i) body.push_back(static_cast<uint8_t>(i * 7));
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // The RIFF length counts everything after it, the WAVE tag included. For mono8.wav that is 4 +
    // 24 + 8 + 400 = 436.
    PutLe(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Three files: 8-bit mono, 16-bit stereo with the extra chunk, and 16-bit stereo at 44100 frames a
// second.
void WriteWavSeeds(const std::filesystem::path& folder) {
    WriteFile(folder / "mono8.wav", Wav(1, 8000, 8, 400, false));
    WriteFile(folder / "stereo16.wav", Wav(2, 22050, 16, 300, true));
    WriteFile(folder / "stereo16_44k.wav", Wav(2, 44100, 16, 200, false));
}

void WriteMidiSeeds(const std::filesystem::path& folder) {
    const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> notes = {0x00, 0xC0, 0x00, 0x00, 0x90, 60,   100,  0x60, 64,   100,  0x60, 0x80, 60,
                                  0,    0x00, 64,   0,    0x00, 0xE0, 0x00, 0x40, 0x81, 0x00, 0xB0, 0x07, 90};
    // The same four closing bytes end every track.
    notes.insert(notes.end(), end.begin(), end.end());
    WriteFile(folder / "format0.mid", song_builder::MidiFile({notes}, false, 0, 96));
    std::vector<uint8_t> tempo = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58,
                                  0x04, 4,    2,    24,   8,    0x00, 0xFF, 0x03, 0x04, 'T',
                                  'u',  'n',  'e',  0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01,
                                  0xF7, 0x83, 0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90};
    tempo.insert(tempo.end(), end.begin(), end.end());
    // format0.mid holds the notes track alone. format1.mid puts the tempo track ahead of the notes
    // track and uses different final builder arguments.
    WriteFile(folder / "format1.mid", song_builder::MidiFile({tempo, notes}, false, 1, 480));
}

void WriteSoundfontSeeds(const std::filesystem::path& folder) {
    using soundfont_builder::BuildSoundfont;
    // Short samples keep the files within the fuzzer's input size.
    WriteFile(folder / "layers.sf2", BuildSoundfont({{"piano", 0, 0, {0}, true},
                                                     {"bass", 0, 33, {1, 2}, false, true},
                                                     {"kit", 128, 0, {3}},
                                                     {"organ", 0, 16, {4}},
                                                     {"kit 8", 128, 8, {0}}},
                                                    5, 64));
    // A second soundfont with a single entry, beside the five entries of layers.sf2.
    WriteFile(folder / "one.sf2", BuildSoundfont({{"bass", 8, 33, {0}}}, 1, 32));
}

void WriteMessageSeeds(const std::filesystem::path& folder) {
    // One record is enough: the fuzzer repeats an input to the size of the table.
    MessageRecord record{};
    record.page = 3;
    record.face_column = 2;
    record.face_row = 1;
    const int32_t codes[] = {0, 1, 2, 251, 10, 252, 11, 253, 7, 254, 200, 220, 12, kEndCode};
    // The codes fill the start of text; the rest of text stays zero.
    std::copy(std::begin(codes), std::end(codes), record.text);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    WriteFile(folder / "record.tbl", std::vector<uint8_t>(bytes, bytes + sizeof record));
    // The second seed reuses the record, keeping its page and face row. kEndCode comes first, so
    // the text ends at once while the later codes stay in place behind it.
    record.face_column = -1;
    record.text[0] = kEndCode;
    WriteFile(folder / "empty_record.tbl", std::vector<uint8_t>(bytes, bytes + sizeof record));
}

void WriteLatinTextSeeds(const std::filesystem::path& folder) {
    // One record: the fuzzer repeats an input over the records of a table and reads advances from it.
    std::vector<int32_t> record(kLatinRecordWords, 0);
    record[2] = -1;
    const int32_t codes[] = {0, 1, 254, 2, 251, 3, 252, 4, 254, 200, 220, kEndCode};
    std::copy(std::begin(codes), std::end(codes), record.begin() + 4);
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    WriteFile(folder / "record.tbl", std::vector<uint8_t>(bytes, bytes + record.size() * 4));
}

void WritePictureSeeds(const std::filesystem::path& folder) {
    const struct {
        const char* name;
        int width, height, depth;
    } pictures[] = {{"rgb24.bmp", 5, 3, 24}, {"rgb32.bmp", 4, 4, 32}, {"index8.bmp", 3, 2, 8}};
    for (const auto& picture : pictures) {
        // Surfaces of 8-bit indexed, 24-bit BGR and 32-bit ARGB pixels. A surface SDL cannot
        // create is skipped.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
            0, picture.width, picture.height, picture.depth,
            picture.depth == 8 ? SDL_PIXELFORMAT_INDEX8
                               : (picture.depth == 24 ? SDL_PIXELFORMAT_BGR24 : SDL_PIXELFORMAT_ARGB8888));
        if (surface == nullptr) continue;
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        // Fills pitch × h bytes, row padding included, with i × 37 truncated to a byte.
        for (int i = 0; i < surface->pitch * surface->h; ++i) pixels[i] = static_cast<uint8_t>(i * 37);
        SDL_SaveBMP(surface, (folder / picture.name).c_str());
        // Only the 24-bit surface is also saved as photo.jpg, at quality 90, so it is the single
        // JPEG seed.
        if (picture.depth == 24) IMG_SaveJPG(surface, (folder / "photo.jpg").c_str(), 90);
        // Freed after both saves, whether or not they succeeded.
        SDL_FreeSurface(surface);
    }
}

void WriteSetupStoreSeeds(const std::filesystem::path& folder) {
    // A header line, then lines of key, name and value separated by tabs. Each doubled pair of
    // backslashes in the source leaves two backslash characters in the file. The last value ends
    // in a literal backslash-t x backslash-n and is followed by an empty line.
    WriteText(folder / "user.reg",
              "setup-registry 1\nSoftware\\\\Aoba\\\\korokoro\tLogFile\t/home/u/korokoro/install.log\n"
              "Software\\\\Aoba\\\\korokoro\tPath\t/home/u/korokoro/korokoro\n"
              "SOFTWARE\\\\Microsoft\\\\Windows\\\\CurrentVersion\tProgramFilesDir\t/opt/games\\tx\\n\n");
    // The header and nothing else.
    WriteText(folder / "header_only.reg", "setup-registry 1\n");
}

void WriteUserDirsSeeds(const std::filesystem::path& folder) {
    // A comment line, paths under $HOME, an absolute path, one with .. and . segments, and one
    // that is $HOME itself, each quoted.
    WriteText(folder / "user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"/srv/downloads\"\n"
              "XDG_MUSIC_DIR=\"$HOME/../Music/./x\"\nXDG_PICTURES_DIR=\"$HOME\"\n");
}

void WriteInstallLogSeeds(const std::filesystem::path& folder) {
    // Built from the private home path for the name fuzz_install_log enters, plus games/korokoro,
    // as its Folder() uses.
    const std::string install = fuzz_setup::PrivateHomePath("koro-fuzz-install-log") + "/games/korokoro";
    // One path per CRLF line: the files LayOutInstall creates, its link outside, a path that
    // climbs to keep.txt beside the folder, and the save folder itself.
    WriteText(folder / "install.log", install + "/korokoro\r\n" + install + "/grp.dat\r\n" + install +
                                          "/save/save.dat\r\n" + install + "/outside\r\n" + install +
                                          "/../keep.txt\r\n" + install + "/save\r\n");
}

void WriteNetMessageSeeds(const std::filesystem::path& folder) {
    // One file per sample, message0.bin, message1.bin and so on, each holding the encoder's bytes
    // for that message.
    const std::vector<NetMessage> messages = test_support::SampleNetMessages();
    for (size_t i = 0; i < messages.size(); ++i)
        WriteFile(folder / ("message" + std::to_string(i) + ".bin"), EncodeNetMessage(messages[i]));
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void(const std::filesystem::path&)>> kinds = {
        {"dds", WriteDdsSeeds},
        {"archive", WriteArchiveSeeds},
        {"save", WriteSaveSeeds},
        {"setup_text", WriteSetupTextSeeds},
        {"wav", WriteWavSeeds},
        {"midi", WriteMidiSeeds},
        {"soundfont", WriteSoundfontSeeds},
        {"messages", WriteMessageSeeds},
        {"latin_text", WriteLatinTextSeeds},
        {"picture", WritePictureSeeds},
        {"setup_store", WriteSetupStoreSeeds},
        {"user_dirs", WriteUserDirsSeeds},
        {"install_log", WriteInstallLogSeeds},
        {"net_messages", WriteNetMessageSeeds},
    };
    // Exactly two arguments are taken. Any other count, or a kind not in the map, prints the usage
    // and returns 2.
    const auto kind = argc == 3 ? kinds.find(argv[1]) : kinds.end();
    if (kind == kinds.end()) {
        // The usage lists the kinds by hand, so it has to be kept in step with the map.
        std::fprintf(
            stderr,
            "usage: fuzz_seeds KIND FOLDER (KIND: dds, archive, save, setup_text, wav, midi, soundfont, "
            "messages, latin_text, picture, setup_store, user_dirs, install_log, net_messages)\n");
        return 2;
    }
    // The folder and any missing parents are made before the writer runs, so each writer can rely
    // on the folder being there.
    std::filesystem::create_directories(argv[2]);
    // The writer gets the folder as given on the command line, relative paths included.
    kind->second(argv[2]);
    return 0;
}

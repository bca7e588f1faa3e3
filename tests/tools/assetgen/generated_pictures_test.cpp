// The pictures this build generated, read back with the game's own decoders.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/platform/picture.h"

namespace {

struct Rect {
    std::string file;
    std::string what;
    int x, y, w, h;
};

Picture Load(const std::string& path) {
    Picture picture;
    EXPECT_TRUE(LoadPictureFile(path.c_str(), picture)) << path;
    return picture;
}

std::string Grp(const std::string& file) {
    return std::string(KORO_TEST_GRP_DIR) + "/" + file;
}

// Every rectangle the game cuts from the sheets and draws: the start-up sprite table, and the cells that
// scenes define (faces, pinky parts, menu rows, profile panels, key lines, credit lines, pictures).
// Sprites that are defined but never drawn are left out.
std::vector<Rect> DrawnRectangles() {
    std::vector<Rect> r;
    auto add = [&](const char* file, const std::string& what, int x, int y, int w, int h) {
        r.push_back({file, what, x, y, w, h});
    };
    const char* base = "base1.dds";
    add(base, "1", 0, 0, 16, 16);
    add(base, "20-23", 0, 64, 64, 64);
    add(base, "24", 256, 64, 64, 64);
    for (int i = 0; i < 3; ++i) add(base, std::to_string(50 + i), 32 * i, 128, 32, 32);
    add(base, "53", 63, 160, 32, 32);
    add(base, "54", 64, 96, 32, 32);
    add(base, "55", 64, 192, 32, 32);
    for (int k = 0; k < 5; ++k) {
        for (int p = 0; p < 3; ++p) {
            add(base, std::to_string(100 + 3 * k + p), 48 * k, 224 + 80 * p, 48, 64);
            add(base, std::to_string(115 + 3 * k + p), 104 + 24 * k, 96 + 40 * p, 24, 32);
        }
    }
    add(base, "99", 224, 32, 16, 32);
    for (int i = 0; i < 4; ++i) add(base, std::to_string(95 + i), 240 + 8 * i, 32, 8, 32);
    add(base, "41", 320, 64, 64, 64);
    for (int i = 0; i <= 20; ++i) add(base, std::to_string(70 + i), 16 * i, 480, 16, 16);
    add(base, "11", 292, 1, 75, 62);
    add(base, "25", 32, 32, 16, 16);
    for (int i = 0; i < 10; ++i) add(base, std::to_string(250 + i), 49 + 16 * i, 32, 14, 16);
    add(base, "260", 208, 32, 16, 16);
    add(base, "261", 272, 32, 16, 16);
    add(base, "262", 0, 48, 32, 16);
    add(base, "264", 32, 48, 32, 16);
    add(base, "263", 64, 48, 32, 16);
    add(base, "266", 96, 48, 32, 16);
    add(base, "265", 256, 0, 32, 16);
    add(base, "140", 384, 144, 80, 80);
    add(base, "141", 304, 144, 80, 80);
    add(base, "150", 368, 0, 48, 48);
    add(base, "56", 432, 0, 48, 48);
    for (int i = 0; i < 5; ++i) add(base, std::to_string(270 + i), 400, 48 + 16 * i, 64, 16);
    add(base, "285", 470, 64, 48, 16);
    add(base, "286", 470, 48, 48, 16);
    add(base, "276", 192, 0, 32, 32);
    add(base, "275", 224, 0, 32, 32);
    add(base, "277", 240, 144, 32, 32);
    add(base, "278", 272, 144, 32, 32);
    add(base, "60", 256, 240, 128, 64);
    add(base, "61", 256, 304, 128, 64);
    add(base, "485", 384, 232, 112, 64);
    add(base, "486", 384, 296, 112, 64);
    add(base, "487", 272, 360, 240, 64);
    add(base, "190", 64, 64, 64, 16);
    add(base, "191", 128, 64, 48, 16);
    for (int i = 0; i < 5; ++i) add(base, std::to_string(192 + i), 24 * i, 456, 24, 24);

    const char* sys = "sysmes1.dds";
    for (int i = 0; i < 4; ++i) add(sys, std::to_string(300 + i), 0, 16 * i, 80, 16);
    add(sys, "304", 192, 320, 136, 16);
    for (int i = 0; i < 5; ++i) add(sys, std::to_string(305 + i), 96, 16 * i, 32, 16);
    add(sys, "310", 0, 64, 96, 16);
    add(sys, "320", 144, 0, 336, 32);
    add(sys, "321", 144, 32, 272, 32);
    add(sys, "322", 144, 64, 304, 16);
    add(sys, "333", 144, 80, 336, 32);
    for (int i = 0; i < 4; ++i) add(sys, std::to_string(340 + i), 0, 112 + 16 * i, 128, 16);
    add(sys, "365", 144, 160, 128, 16);
    add(sys, "350", 0, 176, 336, 16);
    add(sys, "351", 0, 192, 288, 16);
    add(sys, "352", 0, 208, 352, 32);
    add(sys, "360", 0, 240, 112, 16);
    add(sys, "361", 112, 240, 80, 16);
    add(sys, "362", 192, 240, 80, 16);
    add(sys, "363", 272, 240, 128, 16);
    add(sys, "364", 400, 240, 80, 16);
    add(sys, "366", 0, 256, 96, 16);
    add(sys, "401", 0, 272, 144, 16);
    add(sys, "402", 160, 272, 128, 16);
    add(sys, "403", 0, 288, 240, 16);
    add(sys, "404", 0, 352, 368, 16);
    add(sys, "405", 0, 384, 432, 16);
    add(sys, "406", 0, 304, 80, 16);
    add(sys, "407", 80, 304, 208, 16);
    add(sys, "411", 16, 336, 80, 16);
    add(sys, "412", 0, 320, 192, 16);
    add(sys, "413", 0, 480, 390, 16);
    add(sys, "415", 0, 448, 368, 32);
    add(sys, "500", 400, 464, 48, 16);
    add(sys, "501", 448, 464, 48, 16);

    for (const char* effect : {"effect1.bmp", "effect2.bmp", "effect3.bmp"}) add(effect, "8", 0, 0, 256, 256);
    add("title_left.bmp", "2", 0, 0, 512, 480);
    add("title_right.bmp", "4", 0, 0, 128, 480);
    for (int c = 0; c < 5; ++c) {
        for (int e = 0; e < 5; ++e)
            add("face1.dds", "face " + std::to_string(c) + "," + std::to_string(e), 96 * c, 96 * e, 96, 96);
    }
    for (int b = 0; b < 4; ++b) add("pinky1.dds", "body " + std::to_string(b), 48 * b, 0, 48, 64);
    add("pinky1.dds", "281", 432, 0, 48, 64);
    for (int f = 0; f < 22; ++f)
        add("pinky1.dds", "face " + std::to_string(f), 48 * (f % 10), 80 + 80 * (f / 10), 48, 64);

    const char* logo = "title_logo1.dds";
    add(logo, "5", 0, 400, 352, 32);
    add(logo, "480", 0, 0, 240, 240);
    add(logo, "481", 0, 240, 512, 150);
    for (int row = 0; row < 6; ++row) add(logo, "menu row " + std::to_string(row), 256, 32 * row, 224, 32);
    add(logo, "count label", 160, 432, 256, 32);
    for (int k = 0; k < 4; ++k) add(logo, "numeral " + std::to_string(k + 1), 34 * k, 432, 32, 32);

    const char* ev = "event1.dds";
    add(ev, "490", 128, 0, 64, 64);
    add(ev, "491", 0, 0, 64, 64);
    add(ev, "492", 64, 0, 64, 64);
    add(ev, "493", 196, 0, 32, 32);
    add(ev, "494", 0, 64, 48, 48);
    add(ev, "495", 48, 64, 48, 48);
    add(ev, "497", 208, 32, 16, 32);

    add("profile.dds", "profile 0", 0, 140, 300, 80);
    add("profile.dds", "profile 1", 0, 0, 240, 80);
    add("profile.dds", "profile 2", 240, 0, 260, 100);
    add("profile.dds", "profile 3", 0, 260, 280, 100);
    add("profile.dds", "profile 4", 0, 380, 280, 100);
    for (int line = 0; line < 15; ++line)
        add("ctrl.bmp", "key line " + std::to_string(line), 0, 16 * line, line < 3 ? 128 : 110, 16);

    const int credit_rows[][3] = {{0, 9, 2},   {2, 19, 1},  {3, 19, 2},  {5, 19, 1},  {6, 19, 2},
                                  {9, 19, 1},  {10, 19, 1}, {11, 19, 1}, {12, 19, 1}, {13, 19, 1},
                                  {14, 19, 2}, {16, 19, 1}, {17, 19, 1}, {18, 6, 3}};
    for (const auto& c : credit_rows)
        add("ending1.dds", "credit row " + std::to_string(c[0]), 24, 24 * c[0], 24 * c[1], 24 * c[2]);
    for (const char* story :
         {"room.bmp", "end_rumine.bmp", "end_kopi.bmp", "end_yuni.bmp", "end_sarasa.bmp", "end_pia.bmp"}) {
        add(story, "9", 0, 0, 320, 240);
    }
    return r;
}

bool HasVisiblePixels(const Picture& p, const Rect& r) {
    uint32_t first = p.pixels[static_cast<size_t>(r.y) * p.width + r.x];
    bool opaque = (first >> 24) == 0xFF;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            uint32_t px = p.pixels[static_cast<size_t>(y) * p.width + x];
            // A sheet with alpha: anything not transparent. An opaque picture: more than one flat colour.
            if (opaque ? px != first : (px >> 24) != 0) return true;
        }
    }
    return false;
}

TEST(GeneratedPictures, EveryDrawnRectangleLiesInsideItsSheetAndShowsSomething) {
    std::map<std::string, Picture> loaded;
    for (const Rect& r : DrawnRectangles()) {
        auto it = loaded.find(r.file);
        if (it == loaded.end()) it = loaded.emplace(r.file, Load(Grp(r.file))).first;
        const Picture& p = it->second;
        ASSERT_FALSE(p.pixels.empty()) << r.file;
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= p.width && r.y + r.h <= p.height)
            << r.file << " sprite " << r.what << " lies outside the " << p.width << "x" << p.height
            << " sheet";
        EXPECT_TRUE(HasVisiblePixels(p, r)) << r.file << " sprite " << r.what << " is empty";
    }
}

// Texels that must stay transparent because a neighbouring or overlapping rectangle reads them.
TEST(GeneratedPictures, GapsAndSharedRowsStayTransparent) {
    const Rect gaps[] = {
        {"base1.dds", "column left of 53", 63, 160, 1, 32},
        {"base1.dds", "column right of 53", 95, 160, 1, 32},
        {"base1.dds", "rows 16-31 of the yield digits", 240, 48, 32, 16},
        {"base1.dds", "lower half of the multiplication sign", 224, 48, 16, 16},
        {"base1.dds", "rows shared by 61 and 487", 272, 360, 112, 8},
        {"event1.dds", "columns left of 493", 192, 0, 4, 32},
        {"title_logo1.dds", "emblem corner", 0, 0, 12, 12},
        {"title_logo1.dds", "emblem corner", 228, 228, 12, 12},
        {"title_logo1.dds", "numeral room of the count label", 160, 432, 40, 32},
        {"ending1.dds", "unused credit row 8", 24, 192, 456, 24},
    };
    std::vector<Rect> checks(std::begin(gaps), std::end(gaps));
    for (int i = 0; i < 9; ++i)
        checks.push_back({"base1.dds", "gap after digit " + std::to_string(i), 63 + 16 * i, 32, 2, 16});
    for (const Rect& r : checks) {
        Picture p = Load(Grp(r.file));
        ASSERT_FALSE(p.pixels.empty());
        EXPECT_FALSE(HasVisiblePixels(p, r)) << r.file << ": " << r.what;
    }
}

TEST(GeneratedPictures, DecodeAtTheirSizesWithAlphaWhereTheFormatHasIt) {
    struct Expect {
        const char* file;
        int w, h;
    } files[] = {
        {"base1.dds", 1024, 512},      {"sysmes1.dds", 512, 512},  {"face1.dds", 1024, 512},
        {"pinky1.dds", 512, 512},      {"event1.dds", 256, 128},   {"profile.dds", 512, 512},
        {"title_logo1.dds", 512, 512}, {"ending1.dds", 512, 512},  {"title_left.bmp", 512, 512},
        {"title_right.bmp", 128, 512}, {"bg_room.bmp", 512, 512},  {"op_pinkys.jpg", 512, 512},
        {"room.bmp", 512, 256},        {"ctrl.bmp", 128, 256},     {"end_rumine.bmp", 512, 256},
        {"end_kopi.bmp", 512, 256},    {"end_yuni.bmp", 512, 256}, {"end_sarasa.bmp", 512, 256},
        {"end_pia.bmp", 512, 256},     {"effect1.bmp", 256, 256},  {"effect2.bmp", 256, 256},
        {"effect3.bmp", 256, 256},
    };
    for (const Expect& e : files) {
        Picture p = Load(Grp(e.file));
        EXPECT_EQ(p.width, e.w) << e.file;
        EXPECT_EQ(p.height, e.h) << e.file;
        bool dds = std::string(e.file).ends_with(".dds");
        bool some_transparent = false, some_opaque = false;
        for (uint32_t px : p.pixels) {
            some_transparent |= (px >> 24) == 0;
            some_opaque |= (px >> 24) == 0xFF;
        }
        EXPECT_EQ(some_transparent, dds) << e.file;
        EXPECT_TRUE(some_opaque) << e.file;
    }
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A BMP header's little-endian field; the game's loader pads pictures to powers of two, so the
// installer's sizes are read from the files themselves.
int BmpField(const std::vector<uint8_t>& bmp, size_t offset, size_t bytes) {
    int value = 0;
    for (size_t i = bytes; i-- > 0;) value = value * 256 + bmp[offset + i];
    return value;
}

TEST(GeneratedPictures, InstallerPicturesHaveTheirFormatsAndChannels) {
    const std::string dir = KORO_TEST_INSTALLER_DIR;
    std::vector<uint8_t> back = ReadBytes(dir + "/SETUP_BACK.bmp");
    ASSERT_GT(back.size(), 54u);
    EXPECT_EQ(BmpField(back, 28, 2), 8) << "256-colour BMP";
    EXPECT_EQ(BmpField(back, 18, 4), 320);
    EXPECT_EQ(BmpField(back, 22, 4), 240);
    EXPECT_FALSE(Load(dir + "/SETUP_BACK.bmp").pixels.empty());

    std::vector<uint8_t> mask = ReadBytes(dir + "/SETUP_BTN.bmp");
    ASSERT_GT(mask.size(), 54u);
    EXPECT_EQ(BmpField(mask, 28, 2), 24);
    EXPECT_EQ(BmpField(mask, 18, 4), 120);
    EXPECT_EQ(BmpField(mask, 22, 4), 120);
    Picture btn = Load(dir + "/SETUP_BTN.bmp");
    ASSERT_GE(btn.width, 120);
    ASSERT_GE(btn.height, 120);
    // Each 30-pixel row holds lettering (green); shadow (red) and glow (blue) reach beyond it.
    for (int row = 0; row < 4; ++row) {
        int letter = 0, shadow_only = 0, glow_only = 0;
        for (int y = 30 * row; y < 30 * row + 30; ++y) {
            for (int x = 0; x < 120; ++x) {
                uint32_t px = btn.pixels[static_cast<size_t>(y) * btn.width + x];
                uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
                letter += g > 200;
                shadow_only += g == 0 && r > 40;
                glow_only += g == 0 && b > 40;
            }
        }
        EXPECT_GT(letter, 30) << "row " << row;
        EXPECT_GT(shadow_only, 10) << "row " << row;
        EXPECT_GT(glow_only, 10) << "row " << row;
    }

    Picture product = Load(dir + "/setup.ins");
    EXPECT_GE(product.width, 120);
    EXPECT_GE(product.height, 120);
}

}  // namespace

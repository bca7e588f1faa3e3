// The pictures this build generated, read back with the game's own decoders: the Japanese edition's, and the
// English edition's as the game reads them (its own picture where it has one, the Japanese one otherwise).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/graphics/sprites.h"
#include "game/graphics/startup_sprites.h"
#include "game/platform/picture.h"

namespace {

// One rectangle of a sheet: file names the sheet, and what labels the rectangle in failure
// messages.
struct Rect {
    std::string file;
    std::string what;
    int x, y, w, h;
};

// A failed load is reported but the picture is still returned; callers assert that pixels are
// non-empty before reading them.
Picture Load(const std::string& path) {
    Picture picture;
    EXPECT_TRUE(LoadPictureFile(path.c_str(), picture)) << path;
    return picture;
}

std::string Grp(const std::string& file) {
    return std::string(KORO_TEST_GRP_DIR) + "/" + file;
}

// The folders of the two editions' game pictures.
const char* const kEditionDirs[] = {KORO_TEST_GRP_DIR, KORO_TEST_GRP_EN_DIR};

// `file` as the edition whose pictures are in `dir` reads it.
std::string InEdition(const std::string& dir, const std::string& file) {
    std::string own = dir + "/" + file;
    return std::filesystem::exists(own) ? own : Grp(file);
}

// Every rectangle the game cuts from the sheets and draws: the sprites of the game's start-up table (their
// rectangles read from the table itself), and the cells that scenes define (faces, pinky parts, menu rows,
// profile panels, key lines, credit lines). Sprites that are defined but never drawn are left out.
std::vector<Rect> DrawnRectangles() {
    std::vector<Rect> r;
    auto add = [&](const char* file, const std::string& what, int x, int y, int w, int h) {
        r.push_back({file, what, x, y, w, h});
    };
    // DefineStartUpSprites fills g_sprites and must run before the lambda below reads it.
    DefineStartUpSprites();
    // Adds the sprites first through last inclusive, each labelled with its number.
    auto sprites = [&](const char* file, int first, int last) {
        for (int n = first; n <= last; ++n) {
            const SpriteDef& d = g_sprites[n];
            add(file, std::to_string(n), d.left, d.top, d.width, d.height);
        }
    };
    const char* base = "base1.dds";
    for (int n : {1,   20,  24,  25,  11,  41,  53,  54,  55,  56,  60,  61,  99,  140, 141, 150, 190,
                  191, 260, 261, 262, 263, 264, 265, 266, 275, 276, 277, 278, 285, 286, 485, 486, 487}) {
        sprites(base, n, n);
    }
    sprites(base, 50, 52);
    sprites(base, 70, 90);
    sprites(base, 95, 98);
    sprites(base, 100, 129);
    sprites(base, 192, 196);
    sprites(base, 250, 259);
    sprites(base, 270, 274);

    const char* sys = "sysmes1.dds";
    sprites(sys, 300, 310);
    for (int n : {320, 321, 322, 333, 350, 351, 352, 360, 361, 362, 363, 364, 365, 366,
                  401, 402, 403, 404, 405, 406, 407, 411, 412, 413, 415, 500, 501}) {
        sprites(sys, n, n);
    }
    sprites(sys, 340, 343);

    for (const char* effect : {"effect1.bmp", "effect2.bmp", "effect3.bmp"}) sprites(effect, 8, 8);
    sprites("title_left.bmp", 2, 2);
    sprites("title_right.bmp", 4, 4);
    // The face sheet is a 5 × 5 grid of 96-pixel squares; face 2,3 starts at (192, 288).
    for (int c = 0; c < 5; ++c) {
        for (int e = 0; e < 5; ++e)
            add("face1.dds", "face " + std::to_string(c) + "," + std::to_string(e), 96 * c, 96 * e, 96, 96);
    }
    for (int b = 0; b < 4; ++b) add("pinky1.dds", "body " + std::to_string(b), 48 * b, 0, 48, 64);
    sprites("pinky1.dds", 281, 281);
    // 22 faces, ten to a row, with rows 80 pixels apart from y = 80; face 13 sits at (144, 160).
    for (int f = 0; f < 22; ++f)
        add("pinky1.dds", "face " + std::to_string(f), 48 * (f % 10), 80 + 80 * (f / 10), 48, 64);

    const char* logo = "title_logo1.dds";
    for (int n : {5, 480, 481}) sprites(logo, n, n);
    for (int row = 0; row < 6; ++row) add(logo, "menu row " + std::to_string(row), 256, 32 * row, 224, 32);
    add(logo, "count label", 160, 432, 256, 32);
    for (int k = 0; k < 4; ++k) add(logo, "numeral " + std::to_string(k + 1), 34 * k, 432, 32, 32);

    sprites("event1.dds", 490, 495);
    sprites("event1.dds", 497, 497);

    add("profile.dds", "profile 0", 0, 140, 300, 80);
    add("profile.dds", "profile 1", 0, 0, 240, 80);
    add("profile.dds", "profile 2", 240, 0, 260, 100);
    add("profile.dds", "profile 3", 0, 260, 280, 100);
    add("profile.dds", "profile 4", 0, 380, 280, 100);
    for (int line = 0; line < 15; ++line)
        add("ctrl.bmp", "key line " + std::to_string(line), 0, 16 * line, line < 3 ? 128 : 110, 16);

    // Each entry gives a row, its width and its height, all in 24-pixel units, placed from x = 24;
    // {0, 9, 2} gives (24, 0, 216, 48). Row 8 is absent, and the gaps test checks that it stays
    // empty.
    const int credit_rows[][3] = {{0, 9, 2},   {2, 19, 1},  {3, 19, 2},  {5, 19, 1},  {6, 19, 2},
                                  {9, 19, 1},  {10, 19, 1}, {11, 19, 1}, {12, 19, 1}, {13, 19, 1},
                                  {14, 19, 2}, {16, 19, 1}, {17, 19, 1}, {18, 6, 3}};
    for (const auto& c : credit_rows)
        add("ending1.dds", "credit row " + std::to_string(c[0]), 24, 24 * c[0], 24 * c[1], 24 * c[2]);
    for (const char* story :
         {"room.bmp", "end_rumine.bmp", "end_kopi.bmp", "end_yuni.bmp", "end_sarasa.bmp", "end_pia.bmp"}) {
        add(story, "9", 0, 0, 320, 240);  // defined by the story scenes
    }
    return r;
}

// The test depends on the rectangle's top-left texel. If that texel is fully opaque, only a second
// colour counts as visible; otherwise any texel with non-zero alpha does. A uniformly filled
// opaque rectangle therefore counts as empty.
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
    // Both editions are checked; for the English one, sheets without an English file are read from
    // the Japanese folder.
    for (const char* dir : kEditionDirs) {
        for (const Rect& r : DrawnRectangles()) {
            std::string path = InEdition(dir, r.file);
            auto it = loaded.find(path);
            // Cached by path, so a sheet the English edition borrows is decoded once for both
            // editions.
            if (it == loaded.end()) it = loaded.emplace(path, Load(path)).first;
            const Picture& p = it->second;
            ASSERT_FALSE(p.pixels.empty()) << path;
            // Asserted before HasVisiblePixels, whose vector indexing has no bounds checks.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= p.width && r.y + r.h <= p.height)
                << path << " sprite " << r.what << " lies outside the " << p.width << "x" << p.height
                << " sheet";
            EXPECT_TRUE(HasVisiblePixels(p, r)) << path << " sprite " << r.what << " is empty";
        }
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
    for (const char* dir : kEditionDirs) {
        for (const Rect& r : checks) {
            std::string path = InEdition(dir, r.file);
            Picture p = Load(path);
            ASSERT_FALSE(p.pixels.empty());
            EXPECT_FALSE(HasVisiblePixels(p, r)) << path << ": " << r.what;
        }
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
    for (const char* dir : kEditionDirs) {
        for (const Expect& e : files) {
            std::string path = InEdition(dir, e.file);
            Picture p = Load(path);
            EXPECT_EQ(p.width, e.w) << path;
            EXPECT_EQ(p.height, e.h) << path;
            bool dds = std::string(e.file).ends_with(".dds");
            bool some_transparent = false, some_opaque = false;
            for (uint32_t px : p.pixels) {
                some_transparent |= (px >> 24) == 0;
                some_opaque |= (px >> 24) == 0xFF;
            }
            // Only .dds pictures may have fully transparent texels, and every picture needs at
            // least one fully opaque one.
            EXPECT_EQ(some_transparent, dds) << path;
            EXPECT_TRUE(some_opaque) << path;
        }
    }
}

// The bytes of the file, empty when it cannot be read; the size assertions then catch that.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A BMP header's little-endian field; the game's loader pads pictures to powers of two, so the
// installer's sizes are read from the files themselves.
int BmpField(const std::vector<uint8_t>& bmp, size_t offset, size_t bytes) {
    int value = 0;
    // Reads from the highest byte down: bytes 40 01 00 00 give ((0·256+0)·256+1)·256+0x40 = 320.
    for (size_t i = bytes; i-- > 0;) value = value * 256 + bmp[offset + i];
    return value;
}

TEST(GeneratedPictures, InstallerPicturesHaveTheirFormatsAndChannels) {
    const std::string dir = KORO_TEST_INSTALLER_DIR;
    std::vector<uint8_t> back = ReadBytes(dir + "/SETUP_BACK.bmp");
    // More than 54 bytes, so that the header fields read below lie inside the file.
    ASSERT_GT(back.size(), 54u);
    // In the standard BMP info header, offset 28 is bits per pixel, 18 the width and 22 the
    // height.
    EXPECT_EQ(BmpField(back, 28, 2), 8) << "256-colour BMP";
    EXPECT_EQ(BmpField(back, 18, 4), 320);
    EXPECT_EQ(BmpField(back, 22, 4), 240);
    // The game's decoder must also accept the file.
    EXPECT_FALSE(Load(dir + "/SETUP_BACK.bmp").pixels.empty());

    // The button mask and the product picture carry words: the English edition has its own.
    for (const std::string& edition : {dir, dir + "/en"}) {
        std::vector<uint8_t> mask = ReadBytes(edition + "/SETUP_BTN.bmp");
        ASSERT_GT(mask.size(), 54u);
        EXPECT_EQ(BmpField(mask, 28, 2), 24);
        EXPECT_EQ(BmpField(mask, 18, 4), 120);
        EXPECT_EQ(BmpField(mask, 22, 4), 120);
        Picture btn = Load(edition + "/SETUP_BTN.bmp");
        // At least 120, since the loaded picture may be padded; rows are therefore indexed by
        // btn.width and not by 120.
        ASSERT_GE(btn.width, 120);
        ASSERT_GE(btn.height, 120);
        // Each 30-pixel row holds lettering (green); shadow (red) and glow (blue) reach beyond it.
        for (int row = 0; row < 4; ++row) {
            // Within each 30-pixel band, green above 200 counts as letter, and red or blue above
            // 40 where green is 0 counts as shadow or glow; each must exceed its small threshold.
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
            EXPECT_GT(letter, 30) << edition << " row " << row;
            EXPECT_GT(shadow_only, 10) << edition << " row " << row;
            EXPECT_GT(glow_only, 10) << edition << " row " << row;
        }

        // The product picture is decoded with the game's loader despite its .ins name and must be
        // at least 120 pixels on each side.
        Picture product = Load(edition + "/setup.ins");
        EXPECT_GE(product.width, 120);
        EXPECT_GE(product.height, 120);
    }
}

}  // namespace

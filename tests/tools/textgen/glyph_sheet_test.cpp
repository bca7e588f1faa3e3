/*
 * Checks the generated glyph sheets against the glyph pages parsed from the message map. It reads
 * the alpha channel of each written DDS sheet, finds the inked bounding box in each cell, and
 * checks that exactly the used codes have ink and that ideographs sit centred on average. It does
 * the same for the kana name sheet. It also renders sheets in memory to compare digit widths with
 * kana and to check that the same input always renders the same pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/textgen/glyph_sheet.h"
#include "tools/textgen/message_table.h"

namespace {

// Row-major alpha bytes, width × height of them; an empty picture is 0 × 0.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    // Does no bounds check, so callers must stay inside the picture; for example, (3, 2) in a
    // 256-wide picture reads index 515.
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
};

// Reads a little-endian 32-bit value from bytes at..at+3, which must exist; for example, bytes 00
// 02 00 00 give 512.
uint32_t Word(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
}

// The alpha channel of an uncompressed 32-bit DDS file.
Picture ReadDdsAlpha(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Picture picture;
    // A short file or a wrong magic yields a 0 × 0 picture, which the callers' size assertions
    // then report.
    if (bytes.size() < 128 || bytes.compare(0, 4, "DDS ") != 0) return picture;
    picture.height = static_cast<int>(Word(bytes, 12));
    picture.width = static_cast<int>(Word(bytes, 16));
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    // Accepts only exactly four bytes per pixel after the 128-byte header: a 256 × 512 sheet must
    // be 128 + 524288 bytes, and anything else returns an empty picture.
    if (bytes.size() != 128 + pixels * 4) return {};
    // Takes the fourth byte of each pixel as its alpha.
    for (size_t i = 0; i < pixels; ++i) picture.alpha.push_back(static_cast<uint8_t>(bytes[128 + i * 4 + 3]));
    return picture;
}

struct Ink {
    // The left and top sentinels of 1000 lose to the first inked pixel's min, and right stays -1
    // until some ink is found; all bounds are relative to the scanned rectangle's corner.
    int left = 1000, top = 1000, right = -1, bottom = -1;  // inclusive; right < 0: none
    bool Any() const { return right >= 0; }
};

// Any nonzero alpha counts as ink. There is no bounds check, so the w × h rectangle at (x0, y0)
// must lie inside the picture.
Ink InkIn(const Picture& picture, int x0, int y0, int w, int h) {
    Ink ink;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (picture.At(x, y) == 0) continue;
            ink.left = std::min(ink.left, x - x0);
            ink.right = std::max(ink.right, x - x0);
            ink.top = std::min(ink.top, y - y0);
            ink.bottom = std::max(ink.bottom, y - y0);
        }
    }
    return ink;
}

// A parse failure is only recorded, not fatal, so the caller still gets whatever was parsed and
// its own size assertion stops the test.
GlyphPages GeneratedPages() {
    std::ifstream in(KORO_MESSAGE_MAP, std::ios::binary);
    const std::string map{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GlyphPages pages;
    std::string error;
    EXPECT_TRUE(ParseGlyphPages(map, pages, error)) << error;
    return pages;
}

TEST(TextgenSheet, MessagePagesHoldEachCodeInItsCellCentred) {
    const GlyphPages pages = GeneratedPages();
    ASSERT_EQ(pages.size(), 13u);
    for (const auto& [page, glyphs] : pages) {
        const Picture picture =
            ReadDdsAlpha(std::string(KORO_GENERATED_GRP) + "/mes_" + std::to_string(page) + ".dds");
        ASSERT_EQ(picture.width, 256) << page;
        ASSERT_EQ(picture.height, 512) << page;
        double centre_x = 0, centre_y = 0;
        int ideographs = 0;
        for (int code = 0; code < 210; ++code) {
            // Code c sits in column c % 10 and row c / 10 of 24-pixel cells; for example, code 37
            // is at (168, 72). The 210 codes fill 21 rows, 504 of the 512.
            const Ink ink = InkIn(picture, code % 10 * 24, code / 10 * 24, 24, 24);
            // Code 0 is the blank and must stay inkless, and codes at or past the page's glyph
            // count must be empty too.
            const bool used = code > 0 && code < static_cast<int>(glyphs.size());
            EXPECT_EQ(ink.Any(), used) << "page " << page << " code " << code;
            if (!ink.Any() || glyphs[static_cast<size_t>(code)] < U'\u4E00') continue;
            // The ink midpoint: ink spanning columns 4..19 gives (4 + 19 + 1) / 2 = 12.0, the
            // centre of a 24-pixel cell.
            centre_x += (ink.left + ink.right + 1) / 2.0;
            centre_y += (ink.top + ink.bottom + 1) / 2.0;
            ++ideographs;
        }
        // Ideographs on average are centred in the cell (kana and punctuation sit where the font puts them).
        ASSERT_GT(ideographs, 0) << page;
        EXPECT_NEAR(centre_x / ideographs, 12.0, 1.0) << "page " << page;
        EXPECT_NEAR(centre_y / ideographs, 12.0, 1.0) << "page " << page;
        // Columns 240..255 lie right of the ten 24-pixel cells and must hold no ink.
        EXPECT_FALSE(InkIn(picture, 240, 0, 16, 512).Any()) << page;
    }
}

TEST(TextgenSheet, NameSheetFollowsTheKanaCodeTable) {
    const std::u32string glyphs = NameSheetGlyphs();
    ASSERT_GE(glyphs.size(), 180u);
    EXPECT_EQ(glyphs[0], U'ァ');
    EXPECT_EQ(glyphs[1], U'ア');
    EXPECT_EQ(glyphs[82], U'ン');
    EXPECT_EQ(glyphs[93], U'ヾ');
    EXPECT_EQ(glyphs[94], U'ぁ');
    EXPECT_EQ(glyphs[95], U'あ');
    EXPECT_EQ(glyphs[179], U'ゖ');

    const Picture picture = ReadDdsAlpha(std::string(KORO_GENERATED_GRP) + "/kana.dds");
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    // The kana grid starts at row 400 with 30 cells of 16 pixels a row. That is 7 rows for 210
    // codes, ending at 512, and the columns 480..511 beside it stay empty.
    EXPECT_FALSE(InkIn(picture, 0, 0, 512, 400).Any());
    EXPECT_FALSE(InkIn(picture, 480, 400, 32, 112).Any());
    for (int code = 0; code < 210; ++code) {
        // For example, code 95 is column 5, row 3, so its cell starts at (80, 448).
        const Ink ink = InkIn(picture, code % 30 * 16, 400 + code / 30 * 16, 16, 16);
        EXPECT_EQ(ink.Any(), code < static_cast<int>(glyphs.size())) << "code " << code;
    }
    // ア and あ are full-size kana: their ink sits in the middle of the cell.
    for (int code : {1, 95}) {
        const Ink ink = InkIn(picture, code % 30 * 16, 400 + code / 30 * 16, 16, 16);
        // The ink midpoint must be within a pixel of 8, the middle of a 16-pixel cell.
        EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, 8.0, 1.0) << code;
        EXPECT_NEAR((ink.top + ink.bottom + 1) / 2.0, 8.0, 1.0) << code;
    }
}

// A number in full-width digits must not read spaced out among the kana: each digit fills most of the
// width a kana takes.
TEST(TextgenSheet, FullWidthDigitsAreWideLikeKana) {
    const GlyphSheetLayout layout = MessagePageLayout();
    const std::vector<uint32_t> sheet = RenderGlyphSheet(U"あ０２８", layout);
    Picture picture{layout.width, layout.height, {}};
    // The alpha is the top byte of each 32-bit pixel.
    for (const uint32_t pixel : sheet) picture.alpha.push_back(static_cast<uint8_t>(pixel >> 24));
    const Ink kana = InkIn(picture, 0, 0, 24, 24);
    ASSERT_TRUE(kana.Any());
    for (int cell = 1; cell < 4; ++cell) {
        const Ink digit = InkIn(picture, 24 * cell, 0, 24, 24);
        ASSERT_TRUE(digit.Any());
        // Uses integer arithmetic: a kana 20 pixels wide requires each digit to be at least 18
        // wide.
        EXPECT_GE(digit.right - digit.left + 1, (kana.right - kana.left + 1) * 9 / 10) << "digit " << cell;
    }
}

// Two renders of the same glyphs and layout must give identical pixel vectors.
TEST(TextgenSheet, RenderingIsDeterministic) {
    const std::u32string glyphs = U"\u3000あ国、ー！";
    EXPECT_EQ(RenderGlyphSheet(glyphs, MessagePageLayout()), RenderGlyphSheet(glyphs, MessagePageLayout()));
}

}  // namespace

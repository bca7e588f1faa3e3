// The English edition of every picture source: the same sheets cut the same way, drawn again only where
// there are words, and not a Japanese letter left in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/script.h"
#include "tools/assetgen/sheet_source.h"

namespace fs = std::filesystem;

namespace {

// Sorted because directory order is unspecified, which keeps the order of failures the same from
// run to run.
std::vector<fs::path> SourcesIn(const fs::path& folder) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".art") sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

std::vector<fs::path> PictureSources() {
    return SourcesIn(fs::path(KORO_TEST_ASSETS_DIR) / "pictures");
}

struct EditionPair {
    Sheet japanese, english;
};

// EXPECT rather than ASSERT, so a failing edition still returns the pair; callers check both
// canvases before using them.
EditionPair RenderBoth(const fs::path& source) {
    EditionPair pair;
    std::string error;
    EXPECT_TRUE(RenderSheet(KORO_TEST_ASSETS_DIR, source.string(), Edition::Japanese, pair.japanese, error))
        << error;
    EXPECT_TRUE(RenderSheet(KORO_TEST_ASSETS_DIR, source.string(), Edition::English, pair.english, error))
        << error;
    return pair;
}

// Compares only width × 4 bytes of each row, since the stride may add padding past them; both
// sheets are taken to have a's size, which the first test checks.
bool SamePixels(const Sheet& a, const Sheet& b) {
    cairo_surface_t* x = a.canvas.get();
    cairo_surface_t* y = b.canvas.get();
    int height = cairo_image_surface_get_height(x);
    int row_bytes = 4 * cairo_image_surface_get_width(x);
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = cairo_image_surface_get_data(x) + row * cairo_image_surface_get_stride(x);
        const uint8_t* q = cairo_image_surface_get_data(y) + row * cairo_image_surface_get_stride(y);
        if (std::memcmp(p, q, static_cast<size_t>(row_bytes)) != 0) return false;
    }
    return true;
}

// The game cuts sprites by the Japanese rectangles from whichever edition's picture it reads.
TEST(PictureEditions, EnglishSheetsAreCutLikeTheJapaneseOnes) {
    for (const fs::path& source : PictureSources()) {
        SCOPED_TRACE(source.filename().string());
        EditionPair pair = RenderBoth(source);
        ASSERT_TRUE(pair.japanese.canvas && pair.english.canvas);
        EXPECT_EQ(cairo_image_surface_get_width(pair.english.canvas.get()),
                  cairo_image_surface_get_width(pair.japanese.canvas.get()));
        EXPECT_EQ(cairo_image_surface_get_height(pair.english.canvas.get()),
                  cairo_image_surface_get_height(pair.japanese.canvas.get()));
        ASSERT_EQ(pair.english.outputs.size(), pair.japanese.outputs.size());
        for (size_t i = 0; i < pair.japanese.outputs.size(); ++i) {
            const SheetOutput& ja = pair.japanese.outputs[i];
            const SheetOutput& en = pair.english.outputs[i];
            EXPECT_EQ(en.file, ja.file);
            EXPECT_EQ(en.format, ja.format) << ja.file;
            EXPECT_TRUE(en.x == ja.x && en.y == ja.y && en.w == ja.w && en.h == ja.h) << ja.file;
        }
        ASSERT_EQ(pair.english.cells.size(), pair.japanese.cells.size());
        for (size_t i = 0; i < pair.japanese.cells.size(); ++i) {
            const SheetCell& ja = pair.japanese.cells[i];
            const SheetCell& en = pair.english.cells[i];
            EXPECT_TRUE(en.x == ja.x && en.y == ja.y && en.w == ja.w && en.h == ja.h) << "cell " << ja.label;
        }
    }
}

// A picture whose English drawing differs has words and must be built for the English edition; one that
// comes out the same must not be, since the game falls back to the Japanese picture anyway.
TEST(PictureEditions, OnlyPicturesWithWordsAreBuiltForEnglish) {
    // Counts the sources whose two renderings differ; at least one must differ, or the English
    // edition changed nothing.
    int worded = 0;
    for (const fs::path& source : PictureSources()) {
        EditionPair pair = RenderBoth(source);
        ASSERT_TRUE(pair.japanese.canvas && pair.english.canvas) << source;
        // Any pixel difference counts as the English drawing having changed words.
        bool has_words = !SamePixels(pair.japanese, pair.english);
        worded += has_words;
        for (const SheetOutput& out : pair.english.outputs) {
            // An output counts as built if it is in either English folder, the game's or the
            // installer's.
            bool built = fs::exists(fs::path(KORO_TEST_GRP_EN_DIR) / out.file) ||
                         fs::exists(fs::path(KORO_TEST_INSTALLER_DIR) / "en" / out.file);
            EXPECT_EQ(built, has_words)
                << source.filename().string() << " → " << out.file
                << (has_words ? " has words but no English file" : " has no words but an English file");
        }
    }
    EXPECT_GT(worded, 0) << "the English edition changed no picture at all";
}

// Hiragana, katakana, kanji, Japanese punctuation and full-width forms.
bool IsJapaneseLetter(char32_t c) {
    // The ranges are U+3000–U+30FF, U+4E00–U+9FFF and U+FF00–U+FFEF, so U+3100–U+4DFF fall
    // outside, unlike HasJapanese's single range up to U+9FFF.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Decodes UTF-8 from the lead byte: its top bits give the number of continuation bytes and the
// remaining bits start the value. For "あ" (E3 81 82): extra = 2, c = 0xE3 & 0x0F = 3, then (3 <<
// 6) | 0x01 = 0xC1, then (0xC1 << 6) | 0x02 = 0x3042.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // A stray continuation byte (0x80–0xBF) counts as a one-byte character with its own value.
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        // A sequence cut short by the end of the string keeps only the bytes present.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

// A block the English edition skips (`if {$english == 0}`) keeps the Japanese layout of its words.
bool SkippedInEnglish(const ScriptNode& node) {
    if (node.tokens[0].text != "if" || node.tokens.size() < 2) return false;
    // The condition is expanded with english set to 1, as the English edition sees it; a block is
    // skipped only when it expands and evaluates to 0, so a condition that fails to expand or
    // evaluate still gets its words checked.
    const ScriptScope english = {{"english", "1"}};
    std::string condition, error;
    double value = 1;
    return ExpandToken(node.tokens[1].text, {&english}, condition, error) &&
           EvaluateExpression(condition, value, error) && value == 0;
}

// Walks the tree depth first; a skipped block's body is skipped along with it.
void ExpectNoJapanese(const std::vector<ScriptNode>& nodes) {
    for (const ScriptNode& node : nodes) {
        if (SkippedInEnglish(node)) continue;
        for (const ScriptToken& token : node.tokens) {
            auto letters = CodePoints(token.text);
            EXPECT_TRUE(std::none_of(letters.begin(), letters.end(), IsJapaneseLetter))
                << node.file << ":" << node.line << ": `" << token.text << "` in the English edition";
        }
        ExpectNoJapanese(node.body);
    }
}

TEST(PictureEditions, EnglishSourcesHoldNoJapaneseLetters) {
    std::vector<fs::path> sources = PictureSources();
    // The shared sources under art are checked as well as the picture sources.
    for (const fs::path& shared : SourcesIn(fs::path(KORO_TEST_ASSETS_DIR) / "art"))
        sources.push_back(shared);
    for (const fs::path& source : sources) {
        std::vector<ScriptNode> nodes;
        std::string error;
        // Parsed for the English edition; a parse failure stops the test at that file.
        ASSERT_TRUE(ParseScriptFile(source.string(), Edition::English, nodes, error)) << error;
        ExpectNoJapanese(nodes);
    }
}

}  // namespace

/*
 * Checks the asset script from its smallest part up: the expression evaluator, then name expansion
 * through stacked scopes, then the line parser that builds nested nodes, and finally whole sheets
 * rendered from a source file. The parser tests pass a source name "t" and an edition, and their
 * errors are expected to carry that name with a line number. The fixture at the end writes each
 * script into a scratch folder of its own and reads pixels straight from the finished canvas.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/assetgen/script.h"
#include "tools/assetgen/sheet_source.h"

namespace {

// Each case pins one rule: "-4 + 10 / 4" gives -4 + 2.5 = -1.5, so division is not integer
// division, and "cos(180)" giving -1 shows that trigonometry takes degrees.
TEST(AssetScript, EvaluatesExpressions) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1 + 2 * 3", 7},    {"(1 + 2) * 3", 9},       {"-4 + 10 / 4", -1.5}, {"17 % 5", 2},
        {"floor(7 / 2)", 3}, {"max(2, min(9, 5))", 5}, {"3 == 3", 1},         {"2 > 3", 0},
        {"cos(180)", -1},    {"49 + 16 * 9", 193},
    };
    for (const Case& c : cases) {
        double value = 0;
        std::string error;
        // ASSERT stops at the first expression that fails to evaluate, since the value compared
        // next would mean nothing.
        ASSERT_TRUE(EvaluateExpression(c.text, value, error)) << c.text << ": " << error;
        EXPECT_NEAR(value, c.value, 1e-9) << c.text;
    }
}

TEST(AssetScript, RejectsBadExpressions) {
    // The cases are a dangling operator, division by zero, an unclosed bracket, an unknown
    // function, a function given too few arguments, and two numbers with no operator between them.
    for (const char* text : {"1 +", "2 / 0", "(1", "nosuch(1)", "min(1)", "3 4"}) {
        double value = 0;
        std::string error;
        EXPECT_FALSE(EvaluateExpression(text, value, error)) << text;
        // A refusal must also explain itself; an empty message would leave the script's author
        // with nothing to go on.
        EXPECT_FALSE(error.empty()) << text;
    }
}

// rnd(n) is a fixed function of its argument: the same argument gives the same value on every
// call, a different argument a different value, and the value lies in [0, 1).
TEST(AssetScript, RandomIsFixedAndInRange) {
    std::string error;
    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(EvaluateExpression("rnd(12)", a, error));
    ASSERT_TRUE(EvaluateExpression("rnd(12)", b, error));
    ASSERT_TRUE(EvaluateExpression("rnd(13)", c, error));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 1);
}

// Scopes are passed outermost first and the last one wins, so in "{$x + $y}px" x comes from the
// inner scope (40) and y from the outer (5), giving 45; the braces are replaced and "px" stays.
TEST(AssetScript, ExpandsNamesInnermostFirstThenExpressions) {
    ScriptScope outer = {{"x", "1"}, {"y", "5"}};
    ScriptScope inner = {{"x", "40"}};
    std::string out, error;
    ASSERT_TRUE(ExpandToken("{$x + $y}px", {&outer, &inner}, out, error)) << error;
    EXPECT_EQ(out, "45px");
    // 5 / 2 is spliced in as 2.5, so results are not rounded to whole numbers when they become
    // text.
    ASSERT_TRUE(ExpandToken("face{$y / 2}", {&outer}, out, error)) << error;
    EXPECT_EQ(out, "face2.5");
    // An unknown name fails, and the message names it.
    EXPECT_FALSE(ExpandToken("$missing", {&outer}, out, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(AssetScript, ParsesBlocksQuotesAndComments) {
    std::vector<ScriptNode> nodes;
    std::string error;
    // The comment line yields no node, and the indented text line becomes the cell's body, closed
    // by end.
    ASSERT_TRUE(ParseScriptText(
        "# a comment\ncell 5 0 0 {2 * 8} 16\n  text 0 0 16 16 \"two words\" fill=#ffcc00\nend\n", "t",
        Edition::Japanese, nodes, error))
        << error;
    ASSERT_EQ(nodes.size(), 1u);
    ASSERT_EQ(nodes[0].tokens.size(), 6u);
    // A braced expression is kept as written at parse time; it is evaluated only when the tokens
    // are expanded.
    EXPECT_EQ(nodes[0].tokens[4].text, "{2 * 8}");
    ASSERT_EQ(nodes[0].body.size(), 1u);
    const auto& text = nodes[0].body[0].tokens;
    ASSERT_EQ(text.size(), 7u);
    // Quotes are stripped but remembered in the quoted flag, and a '#' inside an option is not
    // taken as the start of a comment.
    EXPECT_EQ(text[5].text, "two words");
    EXPECT_TRUE(text[5].quoted);
    EXPECT_EQ(text[6].text, "fill=#ffcc00");
}

// Each edition reads its own side of a `ja|en` token, quoted or not, in arguments, options and commands
// alike; a token without a bar reads the same in both.
TEST(AssetScript, EditionsReadTheirOwnSideOfABar) {
    const char* source = "pair_a|pair_b 5 \"二つ の|two words\" size=20|size=16 same\n";
    struct Case {
        Edition edition;
        const char* command;
        const char* words;
        const char* size;
    } cases[] = {
        {Edition::Japanese, "pair_a", "二つ の", "size=20"},
        {Edition::English, "pair_b", "two words", "size=16"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptNode> nodes;
        std::string error;
        ASSERT_TRUE(ParseScriptText(source, "t", c.edition, nodes, error)) << error;
        ASSERT_EQ(nodes.size(), 1u);
        const auto& tokens = nodes[0].tokens;
        ASSERT_EQ(tokens.size(), 5u);
        EXPECT_EQ(tokens[0].text, c.command);
        EXPECT_EQ(tokens[1].text, "5");
        EXPECT_EQ(tokens[2].text, c.words);
        EXPECT_TRUE(tokens[2].quoted);
        EXPECT_EQ(tokens[3].text, c.size);
        EXPECT_EQ(tokens[4].text, "same");
    }
    std::vector<ScriptNode> nodes;
    std::string error;
    // With two bars the token splits into three parts, which no edition can choose between, so the
    // line is refused and the error points at "t:1".
    EXPECT_FALSE(ParseScriptText("text 0 0 1 1 a|b|c\n", "t", Edition::English, nodes, error));
    EXPECT_NE(error.find("t:1"), std::string::npos) << error;
}

TEST(AssetScript, ReportsUnbalancedBlocksWithTheirLine) {
    std::vector<ScriptNode> nodes;
    std::string error;
    EXPECT_FALSE(
        ParseScriptText("canvas 4 4\ngroup 0 0\n  rect 0 0 1 1\n", "t", Edition::Japanese, nodes, error));
    EXPECT_NE(error.find("t:2"), std::string::npos) << error;
    // A stray end, and a quote left open to the end of its line, are refused as well.
    EXPECT_FALSE(ParseScriptText("end\n", "t", Edition::Japanese, nodes, error));
    EXPECT_FALSE(ParseScriptText("text 0 0 1 1 \"open\n", "t", Edition::Japanese, nodes, error));
}

// A source file in a scratch folder, run through the whole sheet renderer.
class SheetSourceTest : public ::testing::Test {
  protected:
    // The folder is named after the running test, so the files of different tests never mix.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("assetgen_sheet_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    bool Render(const std::string& text, Sheet& sheet, std::string& error,
                Edition edition = Edition::Japanese) {
        // The temporary ofstream is flushed and closed at the end of this statement, before
        // RenderSheet opens the file.
        std::ofstream((dir_ / "s.art").string()) << text;
        return RenderSheet(dir_.string(), (dir_ / "s.art").string(), edition, sheet, error);
    }

    // Reads one pixel as cairo stores it; rows are stride bytes apart, which may be more than 4 ×
    // width, so the row is found in bytes before indexing by x.
    static uint32_t Pixel(const Sheet& sheet, int x, int y) {
        const uint8_t* data = cairo_image_surface_get_data(sheet.canvas.get());
        int stride = cairo_image_surface_get_stride(sheet.canvas.get());
        return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    }

    std::filesystem::path dir_;
};

TEST_F(SheetSourceTest, CellsClipAndRecordTheirRectangles) {
    Sheet sheet;
    std::string error;
    // blob is a macro with a colour parameter whose rectangle overshoots any cell. The group moves
    // cell 7 to x = 16, so its 8 × 8 area covers x 16..23; cell 9 at (0, 8) is 4 × 4 and passes
    // colour=#0000ff in place of the default.
    ASSERT_TRUE(
        Render("canvas 32 16\n"
               "define blob colour=#ff0000\n  rect -8 -8 40 40 fill=$colour\nend\n"
               "group 16 0\n  cell 7 0 0 8 8\n    blob\n  end\nend\n"
               "cell 9 0 8 4 4\n  blob colour=#0000ff\nend\n",
               sheet, error))
        << error;
    ASSERT_EQ(sheet.cells.size(), 2u);
    EXPECT_EQ(sheet.cells[0].label, "7");
    EXPECT_EQ(sheet.cells[0].x, 16);
    EXPECT_EQ(sheet.cells[0].w, 8);
    // 0xFFFF0000 is opaque red in cairo's ARGB word; both corners of cell 7 are filled, while x 24
    // and x 15, just outside it, stay empty.
    EXPECT_EQ(Pixel(sheet, 16, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(sheet, 23, 7), 0xFFFF0000u);
    EXPECT_EQ(Pixel(sheet, 24, 0), 0u) << "the macro's oversize rectangle is clipped to its cell";
    EXPECT_EQ(Pixel(sheet, 15, 0), 0u);
    // (3, 11) is the last pixel of cell 9 and (4, 11) the first one beyond it.
    EXPECT_EQ(Pixel(sheet, 3, 11), 0xFF0000FFu);
    EXPECT_EQ(Pixel(sheet, 4, 11), 0u);
}

TEST_F(SheetSourceTest, RepeatAndIfDriveTheDrawing) {
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(
        Render("canvas 8 1\nrepeat i 0 7\n  if {$i % 2 == 0}\n    rect $i 0 1 1 fill=#ffffff\n  end\nend\n",
               sheet, error))
        << error;
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(sheet, x, 0), x % 2 == 0 ? 0xFFFFFFFFu : 0u) << x;
}

TEST_F(SheetSourceTest, ErrorsNameTheFileAndLine) {
    Sheet sheet;
    std::string error;
    // The blank second line still counts, so the unknown command is reported at s.art:3.
    EXPECT_FALSE(Render("canvas 8 8\n\nsquiggle 1 2\n", sheet, error));
    EXPECT_NE(error.find("s.art:3"), std::string::npos) << error;
    EXPECT_NE(error.find("squiggle"), std::string::npos) << error;
    Sheet second;
    // Each case renders into a fresh Sheet, so a canvas left over from the previous render cannot
    // affect it.
    EXPECT_FALSE(Render("rect 0 0 1 1 fill=#fff\n", second, error)) << "drawing before the canvas";
    Sheet third;
    EXPECT_FALSE(Render("canvas 4 4\nrect 0 0 1 1 fill=#12345\n", third, error)) << "a malformed colour";
}

}  // namespace

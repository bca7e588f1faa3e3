#include "game/graphics/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/picture.h"
#include "game/tasks/task_list.h"
#include "tests/game/support/game_test_support.h"

namespace {

struct GlyphSeen {
    int frame;
    int glyph;
    int x, y;
};

class MessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (Task* task = g_task_head; task != nullptr; task = task->next) task->life = -1;
        SweepTasks();
        SetGroupRun(7, 1);
        SetGroupDraw(7, 1);
    }
    void TearDown() override { SetUp(); }

    // Stores a message of the given codes (an end code is added) with face column `face`.
    static void Store(int message, std::initializer_list<int32_t> codes, int32_t face = 0) {
        MessageRecord& record = g_message_table[message];
        record = MessageRecord{};
        record.page = 3;
        record.face_column = face;
        int i = 0;
        for (int32_t code : codes) record.text[i++] = code;
        record.text[i] = kEndCode;
    }

    // Runs frames until the text task ends, noting every glyph task when it first appears.
    static std::vector<GlyphSeen> Type(int max_frames = 2000) {
        std::vector<GlyphSeen> seen;
        std::vector<Task*> known;  // glyphs already on screen are not new
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            if (task->priority == 253) known.push_back(task);
        }
        for (int frame = 1; frame <= max_frames && g_message_window != nullptr; ++frame) {
            RunTasks();
            for (Task* task = g_task_head; task != nullptr; task = task->next) {
                if (task->priority != 253) continue;
                bool old = false;
                for (Task* k : known) old = old || k == task;
                if (old) continue;
                known.push_back(task);
                seen.push_back({frame, static_cast<int>(task->w0), static_cast<int>(task->x),
                                static_cast<int>(task->y)});
            }
        }
        return seen;
    }
};

TEST_F(MessageTest, NoMessageBeforeTheFirst) {
    EXPECT_EQ(g_current_message, -1);
}

TEST_F(MessageTest, TypingDelays) {
    // A glyph every 2 frames; a line break holds the next code 6 frames, a pause 20.
    Store(1, {5, 6, kLineBreakCode, 7, kPauseCode, 8});
    ShowMessage(1, 100);
    EXPECT_EQ(g_current_message, 1);
    const std::vector<GlyphSeen> seen = Type();
    ASSERT_EQ(seen.size(), 4u);
    // The first code waits for the text task's first countdown (2 frames).
    EXPECT_EQ(seen[1].frame - seen[0].frame, 2);
    EXPECT_EQ(seen[2].frame - seen[1].frame, 2 + 6);
    EXPECT_EQ(seen[3].frame - seen[2].frame, 2 + 20);
    // Face window: the text starts at x 152, y = top + 12; the break moved glyph 7 one line down.
    EXPECT_EQ(seen[0].x, 152);
    EXPECT_EQ(seen[0].y, 112);
    EXPECT_EQ(seen[1].x, 176);
    EXPECT_EQ(seen[2].x, 152);
    EXPECT_EQ(seen[2].y, 136);
    EXPECT_EQ(g_message_window, nullptr);
}

TEST_F(MessageTest, FaceWindowWrapsAtTheTwentyFirstGlyphAndABreakAtColumnZeroStillMovesDown) {
    std::initializer_list<int32_t> line = {
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, kLineBreakCode, 3};
    Store(2, line);
    ShowMessage(2, 0);
    const std::vector<GlyphSeen> seen = Type();
    ASSERT_EQ(seen.size(), 22u);
    EXPECT_EQ(seen[19].x, 152 + 19 * 24);
    EXPECT_EQ(seen[20].glyph, 2);  // the 21st wraps by itself
    EXPECT_EQ(seen[20].x, 152);
    EXPECT_EQ(seen[20].y, 12 + 24);
    EXPECT_EQ(seen[21].glyph, 3);  // the break after it starts yet another line
    EXPECT_EQ(seen[21].y, 12 + 48);

    // Boxed: 24 columns from x 32, no face; a break at column 0 of an empty line moves down a whole line.
    KillGroup(7);
    Store(3, {kLineBreakCode, 4}, -1);
    ShowMessageBoxed(3, 360);
    const std::vector<GlyphSeen> boxed = Type();
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed[0].x, 32);
    EXPECT_EQ(boxed[0].y, 372 + 24);
}

TEST_F(MessageTest, HurryTypesOneCodeAFrameAtFullSize) {
    Store(4, {1, 2, kPauseCode, 3, kLineBreakCode, 4});
    ShowMessage(4, 0);
    RunTasks();
    RunTasks();  // glyph 1 appears
    HurryMessage();
    const std::vector<GlyphSeen> seen = Type();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].glyph, 2);
    EXPECT_EQ(seen[0].frame, 1);                       // the next code in the next frame
    EXPECT_EQ(seen[1].frame - seen[0].frame, 1 + 10);  // the pause, then one code a frame
    EXPECT_EQ(seen[2].frame - seen[1].frame, 1 + 3);   // the line break
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->priority == 253 && static_cast<int>(task->w0) == 4) {
            EXPECT_EQ(task->w1, 1.0);
        }
    }
}

TEST_F(MessageTest, CodesPastTheStoredTextEndTheMessage) {
    MessageRecord& record = g_message_table[5];
    record = MessageRecord{};
    for (int32_t& code : record.text) code = 7;  // no end code anywhere
    ShowMessageBoxed(5, 0);
    const std::vector<GlyphSeen> seen = Type();
    EXPECT_EQ(seen.size(), static_cast<size_t>(kMessageTextCodes));
    EXPECT_EQ(g_message_window, nullptr);
}

TEST_F(MessageTest, AFaceCellOutsideAnyPictureShowsNoFace) {
    // From a damaged table: cells whose texel position does not even fit in an int, and negative ones.
    const int32_t cells[][2] = {
        {0x7FFFFFFF, 0}, {3, 0x40000000}, {-2, 0}, {0, -5}, {kMaxPictureSide / 96, 0}};
    for (const auto& [column, row] : cells) {
        SCOPED_TRACE(testing::Message() << column << ", " << row);
        Store(6, {1});
        g_message_table[6].face_column = column;
        g_message_table[6].face_row = row;
        ShowMessage(6, 0);
        int faces = 0;
        for (Task* task = g_task_head; task != nullptr; task = task->next) faces += task->priority == 251;
        EXPECT_EQ(faces, 0);
        const std::vector<GlyphSeen> seen = Type();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].x, 92);  // where text without a face starts
        KillGroup(7);
        SweepTasks();
    }
}

// The English text: a table whose letters 1 and 2 advance 10 and 7.5 pixels and the space 5, and which
// knows the name of kana 5 and 6.
class LatinMessageTest : public MessageTest {
  protected:
    void SetUp() override {
        MessageTest::SetUp();
        std::vector<int32_t> words(
            kMessageCount * kLatinRecordWords + kLatinAdvanceCodes + kLatinNameWords * 8, 0);
        for (int n = 0; n < kMessageCount; ++n) words[n * kLatinRecordWords + 4] = kEndCode;
        int32_t* advances = words.data() + kMessageCount * kLatinRecordWords;
        advances[1] = 160;
        advances[2] = 120;
        advances[kBlankCode] = 80;
        int32_t* names = advances + kLatinAdvanceCodes;
        for (int i = 0; i < kLatinNameWords; ++i) std::fill_n(names + i * 8, 8, -1);
        const int32_t pinky[] = {5, 6, -1, -1, 128, 16, 30, -1};
        std::copy(std::begin(pinky), std::end(pinky), names);
        table_ = words;
    }
    void TearDown() override {
        LoadLatinText("");  // nothing there: the run is Japanese again
        MessageTest::TearDown();
    }
    // Writes the table with message `message` holding `codes` and loads it.
    void Load(int message, std::initializer_list<int32_t> codes) {
        int32_t* record = table_.data() + message * kLatinRecordWords;
        record[2] = -1;  // no face
        std::copy(codes.begin(), codes.end(), record + 4);
        record[4 + codes.size()] = kEndCode;
        const auto* bytes = reinterpret_cast<const uint8_t*>(table_.data());
        test_support::WriteFile("latin.tbl", std::vector<uint8_t>(bytes, bytes + table_.size() * 4));
        ASSERT_TRUE(LoadLatinText("latin.tbl"));
    }
    test_support::TemporaryWorkingFolder folder_{"latin-text"};
    std::vector<int32_t> table_;
};

TEST_F(LatinMessageTest, LettersFollowTheirAdvancesOneAFrameAlongTheBuildsLines) {
    Load(6, {1, 2, kBlankCode, 1, kLineBreakCode, 2});
    ShowMessage(6, 100);
    const std::vector<GlyphSeen> seen = Type();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].frame - seen[0].frame, 1);
    EXPECT_EQ(seen[2].frame - seen[1].frame, 2);  // the space takes its frame too
    EXPECT_EQ(seen[0].x, 92);
    EXPECT_EQ(seen[1].x, 92 + 10);
    EXPECT_EQ(seen[2].x, 92 + 10 + 7 + 5);  // 7.5 + 5 from 102: the pen keeps the half pixel
    EXPECT_EQ(seen[2].y, 112);
    EXPECT_EQ(seen[3].x, 92);
    EXPECT_EQ(seen[3].y, 112 + 24);
}

TEST_F(LatinMessageTest, ALineTooLongForItsWindowGoesOnBelowIt) {
    // Fifty 10-pixel letters in a 480-pixel face window: only a damaged table has such a line.
    Load(7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ShowMessage(7, 0);
    const std::vector<GlyphSeen> seen = Type();
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen[47].x, 92 + 470);
    EXPECT_EQ(seen[47].y, 12);
    EXPECT_EQ(seen[48].x, 92);
    EXPECT_EQ(seen[48].y, 12 + 24);
}

TEST_F(LatinMessageTest, NamesAreFoundByTheirWholeKana) {
    Load(0, {1});
    const int32_t known[] = {5, 6, -1};
    const int32_t shorter[] = {5, -1};
    const int32_t longer[] = {5, 6, 7, -1};
    ASSERT_NE(LatinNameFor(known, 2), nullptr);
    EXPECT_EQ(LatinNameFor(known, 2)->x, 128);
    EXPECT_EQ(LatinNameFor(known, 2)->width, 30);
    EXPECT_EQ(LatinNameFor(shorter, 1), nullptr);
    EXPECT_EQ(LatinNameFor(longer, 3), nullptr);
}

TEST_F(LatinMessageTest, ATableOfTheWrongSizeOrWithImpossibleValuesIsNotLoaded) {
    Load(0, {1});
    const auto* bytes = reinterpret_cast<const uint8_t*>(table_.data());
    const std::vector<uint8_t> whole(bytes, bytes + table_.size() * 4);
    test_support::WriteFile("short.tbl", std::vector<uint8_t>(whole.begin(), whole.end() - 4));
    std::vector<int32_t> wide_letter = table_;
    wide_letter[kMessageCount * kLatinRecordWords + 3] = 25 * 16;  // wider than its cell
    std::vector<int32_t> word_off_sheet = table_;
    word_off_sheet[kMessageCount * kLatinRecordWords + kLatinAdvanceCodes + 4] = 500;  // x 500, 30 wide
    for (const auto& [path, words] :
         {std::pair{"wide.tbl", wide_letter}, std::pair{"off.tbl", word_off_sheet}}) {
        const auto* b = reinterpret_cast<const uint8_t*>(words.data());
        test_support::WriteFile(path, std::vector<uint8_t>(b, b + words.size() * 4));
    }
    for (const char* path : {"missing.tbl", "short.tbl", "wide.tbl", "off.tbl"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(LoadLatinText(path));
        EXPECT_FALSE(LatinTextLoaded());
        EXPECT_EQ(LatinMessageRecord(0), nullptr);
    }
}

TEST(MessageTable, AMissingOrDamagedTableIsSaidOnceAndLeavesTheTableEmpty) {
    test_support::TemporaryWorkingFolder folder("message-table");
    const std::vector<uint8_t> whole(sizeof g_message_table, 1);
    test_support::WriteFile("short.tbl", std::vector<uint8_t>(whole.size() - 1, 1));
    test_support::WriteFile("long.tbl", std::vector<uint8_t>(whole.size() + 4, 1));
    test_support::WriteFile("empty.tbl", {});
    test_support::WriteFile("whole.tbl", whole);
    for (const char* path : {"missing.tbl", "short.tbl", "long.tbl", "empty.tbl"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(LoadMessageTable("whole.tbl"));
        test_support::RecordMessageBoxes record;
        EXPECT_FALSE(LoadMessageTable(path));
        EXPECT_EQ(test_support::RecordedMessages(), (std::vector<std::pair<std::string, std::string>>{
                                                        {std::string("リード失敗  ") + path, "TITLE"}}));
        EXPECT_EQ(g_message_table[0].page, 0);
        EXPECT_EQ(g_message_table[kMessageCount - 1].text[kMessageTextCodes - 1], 0);
    }
    test_support::RecordMessageBoxes record;
    EXPECT_TRUE(LoadMessageTable("whole.tbl"));
    EXPECT_TRUE(test_support::RecordedMessages().empty());
    EXPECT_EQ(g_message_table[0].page, 0x01010101);
}

}  // namespace

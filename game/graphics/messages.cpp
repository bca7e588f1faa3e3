#include "game/graphics/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "game/data/language.h"
#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/message_box.h"
#include "game/platform/picture.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

MessageRecord g_message_table[kMessageCount] = {};
int32_t g_current_message = -1;
int32_t g_current_message_text[kCurrentTextCodes] = {};
Task* g_message_window = nullptr;

namespace {

void (*g_typing_listener)() = nullptr;

constexpr int kCell = 24;
constexpr int32_t kFaceSide = 96;  // a face's cell in the face sheet

bool InMessageRange(int32_t message) {
    return message >= 0 && message < kMessageCount;
}

// A message as the run's edition stores it.
struct MessageView {
    int32_t page;
    int32_t face_column;
    int32_t face_row;
    const int32_t* text;
    int codes;
};

MessageView ViewOf(int32_t message) {
    if (const LatinMessage* latin = LatinMessageRecord(message)) {
        return {latin->page, latin->face_column, latin->face_row, latin->text, kLatinTextCodes};
    }
    const MessageRecord& record = g_message_table[message];
    return {record.page, record.face_column, record.face_row, record.text, kMessageTextCodes};
}

// A face cell that lies outside any picture the game can load comes from a damaged table: no face.
bool HasFace(const MessageView& view) {
    constexpr int32_t kCellsPerSide = kMaxPictureSide / kFaceSide;
    return view.face_column >= 0 && view.face_column < kCellsPerSide && view.face_row >= 0 &&
           view.face_row < kCellsPerSide;
}

// The code at a read position; past the stored codes the text has ended, whatever the data says.
int32_t CodeAt(double position) {
    const auto index = static_cast<int32_t>(position);
    return index >= 0 && index < kCurrentTextCodes ? g_current_message_text[index] : kEndCode;
}

// Read position of the text task: its sprite field, which the text task never draws.
int32_t& ReadPosition(Task* task) {
    return task->sprite;
}

// Work fields of the text task: the cell it types next (English: the pen's distance along the line, in
// pixels, and the line in w3), the frames a glyph takes, the columns of a line and the scale its glyphs
// start at.
double& NextCell(Task* text) {
    return text->w0;
}
double& Pen(Task* text) {
    return text->w0;
}
double& Line(Task* text) {
    return text->w3;
}
double& FramesPerGlyph(Task* text) {
    return text->w1;
}
double& Columns(Task* text) {
    return text->w5;
}
double& StartingScale(Task* text) {
    return text->w6;
}

// Work fields of a glyph task: its code and its present scale.
double& Glyph(Task* glyph) {
    return glyph->w0;
}
double& Scale(Task* glyph) {
    return glyph->w1;
}

// The glyphs' full scale and alpha, set on the text task and copied to each glyph.
double& FullScale(Task* task) {
    return task->w2;
}
double& Alpha(Task* task) {
    return task->w4;
}

// A Japanese glyph takes two frames; an English letter one, since a sentence has about twice as many.
double FramesPerGlyphOfEdition() {
    return LatinTextLoaded() ? 1.0 : 2.0;
}

void CreateTextTask(int32_t x, int32_t y, double columns) {
    // w1 the frames a glyph takes, w2 the glyph scale, w4 its alpha, w5 the columns, w6 its starting scale.
    g_message_window = MakeTask({.group = kGroupMessage,
                                 .x = static_cast<double>(x),
                                 .y = static_cast<double>(y),
                                 .w1 = FramesPerGlyphOfEdition(),
                                 .w2 = 1.0,
                                 .w4 = 255.0,
                                 .w5 = columns,
                                 .w6 = 0.1,
                                 .counter = 20,
                                 .sprite = kNoSprite,
                                 .life = 10,
                                 .priority = kOrderMessageText,
                                 .on_update = TypeMessage});
}

void DrawNoticeBox(Task* task) {
    FillRect(24, task->y, 592, 120, 0, 0, 0, 0.75);
}

// A glyph (or picture glyph) task at a distance in pixels from the text task's first cell.
void CreateGlyphTask(Task* text, double across, double down, double glyph, int32_t counter, int32_t sprite,
                     TaskCallback update) {
    const double x = static_cast<int32_t>(text->x) + across;
    const double y = static_cast<int32_t>(text->y) + down;
    MakeTask({.group = kGroupMessage,
              .x = x,
              .y = y,
              .w0 = glyph,
              .w1 = StartingScale(text),
              .w2 = FullScale(text),
              .w4 = Alpha(text),
              .w5 = Columns(text),
              .counter = counter,
              .sprite = sprite,
              .life = 10,
              .priority = text->priority + 1,
              .on_update = update});
}

void StartLatinLine(Task* task) {
    Pen(task) = 0;
    Line(task) += 1;
}

// One code of an English text: letters go where the pen is and move it by their advance.
void TypeLatinCode(Task* task, int32_t code) {
    if (code >= 0 && code <= kLastGlyphCode) {
        const double advance = LatinAdvance(code);
        // A line longer than the window (only a damaged table has one) goes on below instead of past it.
        if (Pen(task) > 0 && Pen(task) + advance > Columns(task) * kCell) StartLatinLine(task);
        CreateGlyphTask(task, Pen(task), Line(task) * kCell, code, 0, 0, GlyphUpdate);
        Pen(task) += advance;
    } else if (code == kLineBreakCode) {
        task->counter *= 3;
        StartLatinLine(task);
    } else if (code == kBlankCode) {
        Pen(task) += LatinAdvance(kBlankCode);
    }
}

// One code of a Japanese text: every glyph, picture glyph and blank fills the next cell of the grid, and a
// line wraps by itself when its cells are full.
void TypeCellCode(Task* task, int32_t code) {
    const auto columns = static_cast<int32_t>(Columns(task));
    const auto position = static_cast<int32_t>(NextCell(task));
    const int32_t column = position % columns, line = position / columns;
    if (code >= 0 && code <= kLastGlyphCode) {
        CreateGlyphTask(task, column * kCell, line * kCell, code, 0, 0, GlyphUpdate);
        NextCell(task) += 1;
    } else if (code == kLineBreakCode) {
        task->counter *= 3;
        NextCell(task) = position - column + columns;
    } else if (code == kPictureGlyphCode) {
        ++ReadPosition(task);
        CreateGlyphTask(task, column * kCell, line * kCell, kPictureGlyphCode, 99, CodeAt(ReadPosition(task)),
                        PictureGlyphUpdate);
        NextCell(task) += 1;
    } else if (code == kBlankCode) {
        NextCell(task) += 1;
    }
}

void GrowGlyph(Task* task, double step) {
    task->life = 10;
    Scale(task) += step;
    if (Scale(task) >= FullScale(task)) Scale(task) = FullScale(task);
}

}  // namespace

bool LoadMessageTable(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const bool whole = file && file.seekg(0, std::ios::end) &&
                       file.tellg() == static_cast<std::streamoff>(sizeof g_message_table) && file.seekg(0) &&
                       // The records are little-endian int32 words, as this machine keeps them.
                       file.read(reinterpret_cast<char*>(g_message_table), sizeof g_message_table);
    if (!whole) {
        std::memset(g_message_table, 0, sizeof g_message_table);
        // Every message window would stay empty: said once, as for a missing picture, and the game goes on.
        char text[320];
        std::snprintf(text, sizeof text, "%s  %s", InLanguage("リード失敗", "Cannot read"), path);
        ShowMessageBox(text, "TITLE");
    }
    return whole;
}

void LoadMessagePage(int32_t page) {
    char path[48];
    std::snprintf(path, sizeof path, "grp/mes_%d.dds", page);
    LoadTexture(path, 6);
}

void SetCurrentMessage(int32_t message) {
    if (!InMessageRange(message)) return;
    g_current_message = message;
    g_message_window = nullptr;
    const MessageView view = ViewOf(message);
    LoadMessagePage(view.page);
    std::fill(std::copy(view.text, view.text + view.codes, g_current_message_text),
              std::end(g_current_message_text), kEndCode);
}

void ShowMessage(int32_t message, int32_t top) {
    g_message_window = nullptr;
    if (!InMessageRange(message)) return;
    SetCurrentMessage(message);
    const MessageView view = ViewOf(message);
    int32_t text_left = 60 + 32;
    if (HasFace(view)) {
        DefineSprite(kSpeakerFaceSprite, 4, view.face_column * kFaceSide, view.face_row * kFaceSide,
                     kFaceSide, kFaceSide);
        MakeTask({.group = kGroupMessage,
                  .x = 4400,
                  .y = (top + 12) * 100.0,
                  .counter = 30,
                  .sprite = kSpeakerFaceSprite,
                  .life = 10,
                  .priority = kOrderMessageFace,
                  .on_update = KeepAlive});
        text_left = 120 + 32;
    }
    CreateTextTask(text_left, top + 12, 20.0);
}

void ShowMessageBoxed(int32_t message, int32_t top) {
    g_message_window = nullptr;
    if (!InMessageRange(message)) return;
    SetCurrentMessage(message);
    CreateTextTask(32, top + 12, 24.0);
    MakeTask({.group = kGroupMessage,
              .y = static_cast<double>(top),
              .life = 10,
              .priority = kOrderMessageBox,
              .on_update = KeepAlive,
              .on_draw = DrawNoticeBox});
}

void SetMessageTypingListener(void (*listener)()) {
    g_typing_listener = listener;
}

void HurryMessage() {
    if (g_message_window == nullptr) return;
    g_message_window->counter = -1;
    FramesPerGlyph(g_message_window) = 1.0;
    StartingScale(g_message_window) = 1.0;
}

void TypeMessage(Task* task) {
    if (task->age == 0) {
        NextCell(task) = 0;
        Line(task) = 0;
        task->counter = static_cast<int32_t>(FramesPerGlyph(task));
        ReadPosition(task) = 0;
    }
    if (Columns(task) < 1.0) Columns(task) = 20.0;
    task->on_draw = NoOp;
    task->visible = 0;
    task->life = 10;
    if (g_typing_listener != nullptr) g_typing_listener();

    if (--task->counter > 0) return;
    task->counter = static_cast<int32_t>(FramesPerGlyph(task));
    const int32_t code = CodeAt(ReadPosition(task));
    if (code == kPauseCode) {
        task->counter *= 10;
    } else if (code == kEndCode) {
        task->life = -1;  // the glyphs stay until the scene kills the group
        g_message_window = nullptr;
    } else if (LatinTextLoaded()) {
        TypeLatinCode(task, code);
    } else {
        TypeCellCode(task, code);
    }
    ++ReadPosition(task);
}

void GlyphUpdate(Task* task) {
    task->on_draw = DrawMessageGlyph;
    GrowGlyph(task, 0.2);
}

void PictureGlyphUpdate(Task* task) {
    task->on_draw = DrawPictureGlyph;
    GrowGlyph(task, 0.1);
}

void DrawMessageGlyph(Task* task) {
    if (g_sprite_batch_open == 0) return;
    const double s = Scale(task);
    const auto glyph = static_cast<int32_t>(Glyph(task));
    const auto k = static_cast<int32_t>((1 - s) * -12);
    SpriteQuad quad;
    quad.src_left = glyph % 10 * kCell;
    quad.src_top = glyph / 10 * kCell;
    quad.src_width = quad.src_height = kCell;
    quad.scale_x = quad.scale_y = static_cast<float>(s);
    // Grows about the centre of its cell.
    quad.x = static_cast<int32_t>(task->x) - k;
    quad.y = static_cast<int32_t>(task->y) - k;
    DrawSpriteQuad(TextureInSlot(6), quad);
}

void DrawPictureGlyph(Task* task) {
    const int32_t sprite = task->sprite;
    if (sprite < 0 || sprite >= kSpriteCount) {
        task->life = 0;
        return;
    }
    const int32_t w = g_sprites[sprite].width, h = g_sprites[sprite].height;
    if (w == 0 || h == 0) {
        task->life = 0;
        return;
    }
    const double e = (24 / w) * Scale(task), f = (24 / h) * Scale(task);
    DrawSpriteScaled(sprite, task->x - (1 - e) * w * 0.5, task->y - (1 - f) * h * 0.5, e, f);
}

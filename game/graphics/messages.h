#pragma once
// Message windows: the game's stored sentences typed out glyph by glyph, each glyph a task of group 7
// that pops in from a tenth of its size, from the glyph page the message names (slot 6). Japanese glyphs
// fill cells of a fixed grid; once the English text is loaded, its letters are set by their advances along
// the lines the build wrapped.

#include <cstdint>

#include "game/graphics/latin_text.h"

struct Task;

inline constexpr int kMessageCount = 189;
inline constexpr int kMessageWords = 259;
inline constexpr int kMessageTextCodes = 128;

// One record of the message table as it is stored: reserved, page, face column, face row, 128 codes, reserved.
struct MessageRecord {
    int32_t reserved;
    int32_t page;
    int32_t face_column;  // -1: no face
    int32_t face_row;
    int32_t text[kMessageTextCodes];
    int32_t reserved_tail[kMessageWords - 4 - kMessageTextCodes];
};
static_assert(sizeof(MessageRecord) == kMessageWords * 4);

enum MessageCode : int32_t {
    kLastGlyphCode = 200,
    kLineBreakCode = 251,
    kPauseCode = 252,
    kPictureGlyphCode = 253,
    kBlankCode = 254,
    kEndCode = 255,
};

extern MessageRecord g_message_table[kMessageCount];
extern int32_t g_current_message;                          // -1 before the first message
// The codes of the current message: a Japanese record's 128, an English record's longer text; end codes after.
inline constexpr int kCurrentTextCodes = kLatinTextCodes;
extern int32_t g_current_message_text[kCurrentTextCodes];
extern Task* g_message_window;                             // the text task being typed, or null

// Reads the table from a file of 189 little-endian records. False (the table left empty) when the file is
// missing or not exactly that size.
bool LoadMessageTable(const char* path);

void LoadMessagePage(int32_t page);
void SetCurrentMessage(int32_t message);
// A window with the message's face (if it has one); `top` in pixels.
void ShowMessage(int32_t message, int32_t top);
// A window without a face, over a translucent black box.
void ShowMessageBoxed(int32_t message, int32_t top);
// The rest of the text at one code a frame, glyphs at full size at once.
void HurryMessage();

// Called in every frame a message is typed (the game holds its mode's timed steps meanwhile); none by default.
void SetMessageTypingListener(void (*listener)());

// Task callbacks.
void TypeMessage(Task* task);
void GlyphUpdate(Task* task);
void PictureGlyphUpdate(Task* task);
void DrawMessageGlyph(Task* task);
void DrawPictureGlyph(Task* task);

#pragma once
// The English edition's text, from messages_en.tbl: the messages wrapped at build time into lines of
// proportional letters on one glyph page, every code's advance, and each pinky name's English word as it is
// drawn on the English name sheet. The Japanese edition never loads it.

#include <cstdint>

inline constexpr int kLatinTextCodes = 508;
inline constexpr int kLatinRecordWords = 4 + kLatinTextCodes;
inline constexpr int kLatinAdvanceCodes = 256;
inline constexpr int kLatinNameWords = 128;
inline constexpr int kLatinNameKana = 4;
inline constexpr double kLatinAdvanceUnit = 1.0 / 16;  // advances are stored in sixteenths of a pixel

struct LatinMessage {
    int32_t reserved;
    int32_t page;
    int32_t face_column;
    int32_t face_row;
    int32_t text[kLatinTextCodes];
};
static_assert(sizeof(LatinMessage) == kLatinRecordWords * 4);

// Where a name's English word lies on the name sheet.
struct LatinNameWord {
    int32_t kana[kLatinNameKana];  // the name's kana codes, −1 after the last
    int32_t x, y, width;
    int32_t unused;
};
static_assert(sizeof(LatinNameWord) == 8 * 4);

// Reads the file; false (and nothing kept) when it is missing, of the wrong size, or holds an advance
// outside 0 … a cell or a word outside the sheet.
bool LoadLatinText(const char* path);
bool LatinTextLoaded();

// The message's record; null when no English text is loaded or the number is out of range.
const LatinMessage* LatinMessageRecord(int32_t message);
// The pen's advance after the code, in pixels; 0 for codes without one.
double LatinAdvance(int32_t code);
// The English word of the name (kana codes ended by −1); null for a name the table does not know.
const LatinNameWord* LatinNameFor(const int32_t* kana, int length);

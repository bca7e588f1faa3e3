#pragma once
// The English edition's text: its messages wrapped to their windows in proportional Latin letters, and the
// pinky names as whole words. One file the game loads, little-endian int32 throughout:
//
//   189 records of kLatinRecordWords: 0, page, face column, face row, kLatinTextWords codes ended by 255
//   kLatinAdvanceWords: each code's advance in sixteenths of a pixel (the space, code 254, included)
//   kNameStripCount × kNameStripWords: a pinky name's kana codes (4, −1 after the last), then the x, y and
//       width of its English word drawn on the name sheet; an unused entry starts with −1
//
// The Japanese message table keeps its own fixed-cell format; nothing here touches it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/textgen/message_source.h"

inline constexpr int kLatinRecordWords = 512;
inline constexpr int kLatinTextWords = kLatinRecordWords - 4;
inline constexpr int kLatinAdvanceWords = 256;
inline constexpr int kNameStripCount = 128;
inline constexpr int kNameStripWords = 8;
inline constexpr int kNameKanaWords = 4;
inline constexpr int32_t kCodeSpace = 254;
inline constexpr int kLatinCell = 24;     // a message glyph's cell, and the height of a line
inline constexpr int kAdvanceUnits = 16;  // advances are kept in sixteenths of a pixel

// The letters of the message page in code order, and every code's advance.
struct LatinPage {
    std::u32string glyphs;
    std::array<int32_t, kLatinAdvanceWords> advances{};
};

// Every character the messages use but the space and the marks, in code-point order; refuses more than a
// page holds.
bool CollectLatinGlyphs(const std::vector<MessageSource>& messages, std::u32string& glyphs,
                        std::string& error);

// Wraps the message's words at spaces to its window (WindowLimitsFor: 24 pixels a column, its lines), '|'
// breaking where the writer asked, and encodes it. Refuses a word wider than the window, more lines than
// the window has, or more codes than a record holds.
bool EncodeLatinMessage(const MessageSource& message, const LatinPage& page, std::vector<int32_t>& codes,
                        std::string& error);

// A pinky name and its English word.
struct NameSource {
    std::vector<int32_t> kana;  // name sheet codes
    std::string english;
};
// "カナ English" a line; '#' comments. Refuses a name that is not 1–4 sheet kana, a missing or repeated name.
bool ParseNameSource(const std::string& content, std::vector<NameSource>& names, std::string& error);

struct NameStrip {
    std::vector<int32_t> kana;
    int x = 0, y = 0, width = 0;
};

std::vector<int32_t> LatinTable(const std::vector<MessageSource>& messages,
                                const std::vector<std::vector<int32_t>>& codes, const LatinPage& page,
                                const std::vector<NameStrip>& strips);

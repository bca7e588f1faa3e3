#pragma once
// The message source: the game's 189 messages as UTF-8 text, one record a line.
//
//   number page face_column face_row text      (Japanese: full-width glyphs on the glyph page `page`)
//   number face_column face_row text           (English: Latin letters, all on one page)
//
// '|' is a line break and '^' a pause. In Japanese a full-width space is the blank glyph and every line is
// broken by hand; English words are wrapped at spaces by the build. Lines starting with '#' and empty lines
// are comments.

#include <functional>
#include <string>
#include <vector>

inline constexpr int kMessageCount = 189;
inline constexpr char32_t kLineBreakMark = U'|';
inline constexpr char32_t kPauseMark = U'^';
inline constexpr char32_t kBlankGlyph = U'\u3000';

enum class MessageScript { FullWidth, Latin };

struct MessageSource {
    int number = 0;
    int page = 0;
    int face_column = -1;  // -1: no face
    int face_row = 0;
    std::u32string text;  // glyphs, kLineBreakMark and kPauseMark
};

// Strict UTF-8 (no overlongs, surrogates or values past U+10FFFF); false on malformed input.
bool DecodeUtf8(const std::string& in, std::u32string& out);
std::string EncodeUtf8(const std::u32string& in);

// Hands `take` every line of a source that is not empty or a comment (a trailing CR removed). A line it
// refuses stops the reading: `error` is its fault after "line N: ".
bool ForEachRecordLine(const std::string& content, std::string& error,
                       const std::function<bool(const std::string& line, std::string& fault)>& take);

// Parses the whole source; the records must be numbered 0 … kMessageCount − 1 in order.
// On failure `error` names the line and the fault.
bool ParseMessageSource(const std::string& content, std::vector<MessageSource>& out, std::string& error,
                        MessageScript script = MessageScript::FullWidth);

// One record as a source line (without the newline), the form ParseMessageSource reads.
std::string FormatMessageSource(const MessageSource& message);

// True for the glyph pages the game's message table may name.
bool IsMessagePage(int page);

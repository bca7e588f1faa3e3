#pragma once
// Pinky names are drawn from the kana glyph sheet: katakana U+30A1..U+30FE are cells 0..93,
// hiragana U+3041..U+3096 cells 94..179. Names are written as UTF-8 kana and converted here at
// compile time, so a typo in a name fails the build instead of showing a wrong glyph.

#include <array>
#include <cstdint>
#include <string_view>

constexpr int kKatakanaFirst = 0x30A1;
constexpr int kKatakanaLast = 0x30FE;
constexpr int kHiraganaFirst = 0x3041;
constexpr int kHiraganaLast = 0x3096;
constexpr int kHiraganaFirstCode = kKatakanaLast - kKatakanaFirst + 1;  // 94

// Glyph code of one code point, -1 when the sheet has no cell for it.
constexpr int KanaGlyphCode(char32_t cp) {
    const int c = static_cast<int>(cp);
    if (c >= kKatakanaFirst && c <= kKatakanaLast) return c - kKatakanaFirst;
    if (c >= kHiraganaFirst && c <= kHiraganaLast) return kHiraganaFirstCode + c - kHiraganaFirst;
    return -1;
}

struct KanaName {
    std::array<int32_t, 8> words;  // codes, then -1, then 0
    int length;                    // codes before the -1
    bool ok;                       // every character had a cell and the name fits
};

// The longest name that still leaves room for its -1.
constexpr int kMaxKanaName = 7;

// Converts a UTF-8 name of at most max_length kana. Any byte sequence that is not a kana of the
// sheet (ASCII, other scripts, broken UTF-8) makes the result not ok.
constexpr KanaName KanaToGlyphCodes(std::string_view utf8, int max_length) {
    KanaName out{};
    out.words[0] = -1;
    size_t i = 0;
    while (i < utf8.size()) {
        // Every kana of the sheet is a three-byte sequence.
        if (i + 3 > utf8.size() || out.length >= max_length || out.length >= kMaxKanaName) return out;
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
        if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return out;
        const auto cp = static_cast<char32_t>(((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu));
        const int code = KanaGlyphCode(cp);
        if (code < 0) return out;
        out.words[static_cast<size_t>(out.length)] = code;
        ++out.length;
        out.words[static_cast<size_t>(out.length)] = -1;
        i += 3;
    }
    out.ok = true;
    return out;
}

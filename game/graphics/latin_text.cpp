/*
 * Loads and serves the English text table. LoadLatinText reads the file straight into one
 * fixed-layout LatinText record and keeps it only when the size matches exactly and Plausible
 * accepts its advances and name rectangles. Every lookup returns null or 0 while nothing is
 * loaded, so LatinTextLoaded decides which edition's text the rest of the game uses.
 */
#include "game/graphics/latin_text.h"

#include <cstring>
#include <fstream>
#include <memory>

#include "game/graphics/messages.h"

namespace {

// The name sheet is 512 pixels square; the words sit above the kana.
constexpr int32_t kNameSheetSide = 512;
// Every name word is this tall on the sheet, so the bounds check uses it instead of a stored
// height.
constexpr int32_t kNameWordHeight = 16;
// A glyph cell is 24 pixels; no letter advances further than its cell.
constexpr int32_t kLongestAdvance = 24 * 16;

// The file is this struct byte for byte: messages, then advances, then name words, with no header.
struct LatinText {
    LatinMessage messages[kMessageCount];
    int32_t advances[kLatinAdvanceCodes];
    LatinNameWord names[kLatinNameWords];
};

// Null while no English text is loaded; set only after a whole, plausible file is read.
std::unique_ptr<LatinText> g_latin;

bool Plausible(const LatinText& text) {
    for (int32_t advance : text.advances) {
        if (advance < 0 || advance > kLongestAdvance) return false;
    }
    for (const LatinNameWord& word : text.names) {
        // A word whose first kana is negative is an empty slot. It is skipped here and in
        // LatinNameFor, so its rectangle is never checked or used.
        if (word.kana[0] < 0) continue;
        if (word.x < 0 || word.y < 0 || word.width <= 0 || word.x + word.width > kNameSheetSide ||
            word.y + kNameWordHeight > kNameSheetSide) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool LoadLatinText(const char* path) {
    // Dropping the old table first means a failed load leaves no English text, not the previous
    // one.
    g_latin.reset();
    auto text = std::make_unique<LatinText>();
    std::ifstream file(path, std::ios::binary);
    // The file must be exactly sizeof(LatinText) bytes; a longer or shorter file fails before
    // anything is read.
    const bool whole = file && file.seekg(0, std::ios::end) &&
                       file.tellg() == static_cast<std::streamoff>(sizeof(LatinText)) && file.seekg(0) &&
                       // Little-endian int32 words, as this machine keeps them.
                       file.read(reinterpret_cast<char*>(text.get()), sizeof(LatinText));
    if (!whole || !Plausible(*text)) return false;
    g_latin = std::move(text);
    return true;
}

bool LatinTextLoaded() {
    return g_latin != nullptr;
}

const LatinMessage* LatinMessageRecord(int32_t message) {
    if (g_latin == nullptr || message < 0 || message >= kMessageCount) return nullptr;
    return &g_latin->messages[message];
}

double LatinAdvance(int32_t code) {
    if (g_latin == nullptr || code < 0 || code >= kLatinAdvanceCodes) return 0;
    // Stored in sixteenths, so an advance of 160 moves the pen 10 px.
    return g_latin->advances[code] * kLatinAdvanceUnit;
}

const LatinNameWord* LatinNameFor(const int32_t* kana, int length) {
    if (g_latin == nullptr || length < 1 || length > kLatinNameKana) return nullptr;
    for (const LatinNameWord& word : g_latin->names) {
        if (word.kana[0] < 0) continue;
        // The first length codes must match, and the word must end right there. For example, kana
        // {5, 7} of length 2 matches {5, 7, −1, …} but not {5, 7, 9, −1}. A four-code name has no
        // terminator to check.
        if (std::memcmp(word.kana, kana, sizeof(int32_t) * static_cast<size_t>(length)) == 0 &&
            (length == kLatinNameKana || word.kana[length] == -1)) {
            return &word;
        }
    }
    return nullptr;
}

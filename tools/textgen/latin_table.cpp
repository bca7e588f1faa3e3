/*
 * Turns the English messages and the name list into the int32 words of the English table.
 * CollectLatinGlyphs fixes the page's letters, and each letter's code is its index in
 * LatinPage::glyphs. The advances must be filled (RenderLatinPage in main) before
 * EncodeLatinMessage runs, because its Wrapper measures every word with LatinPage::advances.
 * ParseNameSource maps each name's kana to name sheet codes, and LatinTable lays the encoded
 * records, the advances and the name strips end to end, in that order.
 */
#include "tools/textgen/latin_table.h"

#include <set>

#include "tools/textgen/glyph_sheet.h"
#include "tools/textgen/message_table.h"

namespace {

std::string MessageName(int number) {
    return "message " + std::to_string(number);
}

bool IsMark(char32_t c) {
    return c == kLineBreakMark || c == kPauseMark;
}

// The message as lines of words; a pause stays in front of the word it precedes.
struct Wrapper {
    const LatinPage& page;
    // width_limit is in advance units, the same sixteenths of a pixel as page.advances; line
    // counts breaks, so the message has line + 1 lines.
    int width_limit;
    std::vector<int32_t> codes;
    int line = 0;
    int line_width = 0;  // up to the end of the last word on the line, in advance units

    // Callers pass only letters already on the page, because EncodeLatinMessage checks each one
    // before it joins a word.
    int CodeOf(char32_t c) const { return static_cast<int>(page.glyphs.find(c)); }
    int Advance(char32_t c) const { return page.advances[static_cast<size_t>(CodeOf(c))]; }
    int WordWidth(const std::u32string& word) const {
        int width = 0;
        for (char32_t c : word) width += IsMark(c) ? 0 : Advance(c);
        return width;
    }
    void Break() {
        codes.push_back(kCodeLineBreak);
        ++line;
        line_width = 0;
    }
    // Places a word, after a space unless it starts the line; false when it is wider than a line.
    bool Place(const std::u32string& word) {
        const int width = WordWidth(word);
        // A word too wide for an empty line is refused here, before any code for it is written.
        if (width > width_limit) return false;
        // The space counts only between words, so a word that opens a line gets none. Example:
        // limit 7680, line at 7000, space 100, word 600 gives 7700, which is over the limit, so
        // the line breaks and the word starts the next line at 600 with no space.
        const int space = line_width > 0 ? page.advances[kCodeSpace] : 0;
        if (line_width > 0 && line_width + space + width > width_limit) Break();
        if (line_width > 0) {
            codes.push_back(kCodeSpace);
            line_width += space;
        }
        for (char32_t c : word) codes.push_back(c == kPauseMark ? kCodePause : CodeOf(c));
        line_width += width;
        return true;
    }
};

}  // namespace

// A std::set removes duplicates and sorts by code point, so the codes follow code-point order. The
// space and the marks stay out because they have codes of their own. Messages with no letters give
// an empty page and true.
bool CollectLatinGlyphs(const std::vector<MessageSource>& messages, std::u32string& glyphs,
                        std::string& error) {
    std::set<char32_t> found;
    for (const MessageSource& message : messages) {
        for (char32_t c : message.text) {
            if (!IsMark(c) && c != U' ') found.insert(c);
        }
    }
    if (found.size() > static_cast<size_t>(kPageGlyphs)) {
        error = "the messages use " + std::to_string(found.size()) + " distinct characters, more than the " +
                std::to_string(kPageGlyphs) + " cells of a page";
        return false;
    }
    glyphs.assign(found.begin(), found.end());
    return true;
}

bool EncodeLatinMessage(const MessageSource& message, const LatinPage& page, std::vector<int32_t>& codes,
                        std::string& error) {
    const WindowLimits limits = WindowLimitsFor(message.number);
    const std::string name = MessageName(message.number);
    if (message.text.empty()) {
        error = name + ": empty text";
        return false;
    }
    // The window width is in advance units: a 20-column window is 20 × 24 × 16 = 7680, and a
    // 24-column one is 9216.
    Wrapper wrapper{page, limits.columns * kLatinCell * kAdvanceUnits, {}};
    std::u32string word;
    // An empty pending word places nothing, so leading, doubled or trailing spaces, and a space
    // before '|', add no code.
    auto place_word = [&]() {
        if (word.empty()) return true;
        if (!wrapper.Place(word)) {
            error = name + ": a word is wider than the window";
            return false;
        }
        word.clear();
        return true;
    };
    for (char32_t c : message.text) {
        if (c == U' ' || c == kLineBreakMark) {
            if (!place_word()) return false;
            // A '|' ends the line even when the line is empty, so '||' leaves a blank line that
            // counts toward the window's lines.
            if (c == kLineBreakMark) wrapper.Break();
            continue;
        }
        if (c != kPauseMark && page.glyphs.find(c) == std::u32string::npos) {
            error = name + ": a character is missing from the page";
            return false;
        }
        word.push_back(c);
    }
    if (!place_word()) return false;
    if (wrapper.line + 1 > limits.lines) {
        error = name + ": " + std::to_string(wrapper.line + 1) + " lines, more than the " +
                std::to_string(limits.lines) + " of its window";
        return false;
    }
    // One more word is kept for the end code.
    if (wrapper.codes.size() + 1 > static_cast<size_t>(kLatinTextWords)) {
        error = name + ": " + std::to_string(wrapper.codes.size() + 1) +
                " codes with the end code, more than " + std::to_string(kLatinTextWords);
        return false;
    }
    // codes is written only on success; on any refusal it keeps what it held.
    codes = std::move(wrapper.codes);
    codes.push_back(kCodeEnd);
    return true;
}

// Each line holds the kana, one space, then the English word, which is everything after that space
// and may contain spaces. Only repeated kana are refused, so two names may share an English word.
bool ParseNameSource(const std::string& content, std::vector<NameSource>& names, std::string& error) {
    const std::u32string sheet = NameSheetGlyphs();
    names.clear();
    const bool read = ForEachRecordLine(content, error, [&](const std::string& line, std::string& fault) {
        const size_t space = line.find(' ');
        std::u32string kana;
        if (space == std::string::npos || space + 1 >= line.size() ||
            !DecodeUtf8(line.substr(0, space), kana)) {
            fault = "expected \"kana English\"";
            return false;
        }
        NameSource name;
        name.english = line.substr(space + 1);
        for (char32_t c : kana) {
            const size_t code = sheet.find(c);
            if (code == std::u32string::npos) {
                fault = "a character of the name is not on the name sheet";
                return false;
            }
            name.kana.push_back(static_cast<int32_t>(code));
        }
        if (name.kana.empty() || name.kana.size() > static_cast<size_t>(kNameKanaWords)) {
            fault = "a name has 1 to " + std::to_string(kNameKanaWords) + " kana";
            return false;
        }
        for (const NameSource& earlier : names) {
            if (earlier.kana == name.kana) {
                fault = "the name is given twice";
                return false;
            }
        }
        names.push_back(std::move(name));
        return true;
    });
    if (!read) return false;
    if (names.size() > static_cast<size_t>(kNameStripCount)) {
        error = "more than " + std::to_string(kNameStripCount) + " names";
        return false;
    }
    return true;
}

// Expects one code vector per message, each within kLatinTextWords as EncodeLatinMessage ensures.
// For 189 messages the result is 189 × 512 + 256 + 128 × 8 = 98048 words.
std::vector<int32_t> LatinTable(const std::vector<MessageSource>& messages,
                                const std::vector<std::vector<int32_t>>& codes, const LatinPage& page,
                                const std::vector<NameStrip>& strips) {
    std::vector<int32_t> table(messages.size() * kLatinRecordWords, 0);
    for (size_t i = 0; i < messages.size(); ++i) {
        // Word 0 stays 0. page is 0 for English sources because the Latin parser never reads a
        // page field.
        int32_t* record = table.data() + i * kLatinRecordWords;
        record[1] = messages[i].page;
        record[2] = messages[i].face_column;
        record[3] = messages[i].face_row;
        std::copy(codes[i].begin(), codes[i].end(), record + 4);
    }
    table.insert(table.end(), page.advances.begin(), page.advances.end());
    // There are always kNameStripCount entries; those past the last strip stay all −1.
    for (int i = 0; i < kNameStripCount; ++i) {
        std::array<int32_t, kNameStripWords> entry;
        entry.fill(-1);
        if (static_cast<size_t>(i) < strips.size()) {
            const NameStrip& strip = strips[static_cast<size_t>(i)];
            // The kana fill the first words and the rest of the first four stay −1; word 7, after
            // x, y and width, also stays −1.
            std::copy(strip.kana.begin(), strip.kana.end(), entry.begin());
            entry[kNameKanaWords] = strip.x;
            entry[kNameKanaWords + 1] = strip.y;
            entry[kNameKanaWords + 2] = strip.width;
        }
        table.insert(table.end(), entry.begin(), entry.end());
    }
    return table;
}

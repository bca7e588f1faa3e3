/*
 * Builds, checks and reverses the Japanese fixed-cell message table. AssignGlyphCodes collects
 * each page's characters into a GlyphPages map, where a code is the character's index in its
 * page's string. EncodeMessageTable checks every message against its window with
 * CheckMessageLimits and writes kRecordWords words per record through that map.
 * SerializeMessageTable and ParseMessageTable convert the words to and from little-endian bytes.
 * DecodeMessageTable needs the same map, saved by FormatGlyphPages and reloaded by
 * ParseGlyphPages, to turn codes back into text.
 */
#include "tools/textgen/message_table.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

std::string MessageName(int number) {
    return "message " + std::to_string(number);
}

}  // namespace

// Returns columns, then lines. Messages 0, 28–82 and 179–183 fall through to 20 columns and 4
// lines.
WindowLimits WindowLimitsFor(int message_number) {
    const int n = message_number;
    // Notices in the black box: personal events, disasters, town events, the board event and the damaged save.
    if ((n >= 83 && n <= 110) || (n >= 167 && n <= 178) || (n >= 184 && n <= 188)) return {24, 4};
    // Story pages (opening and endings) sit at top 340 and have room for a fifth line.
    if ((n >= 1 && n <= 27) || (n >= 111 && n <= 166)) return {20, 5};
    return {20, 4};
}

bool CheckMessageLimits(const MessageSource& message, std::string& error) {
    const WindowLimits limits = WindowLimitsFor(message.number);
    const std::string name = MessageName(message.number);
    if (message.text.empty()) {
        error = name + ": empty text";
        return false;
    }
    // Every character, marks included, becomes one code, plus one more for the end code.
    if (message.text.size() + 1 > static_cast<size_t>(kTextWords)) {
        error = name + ": " + std::to_string(message.text.size() + 1) +
                " codes with the end code, more than " + std::to_string(kTextWords);
        return false;
    }
    int line = 0;
    int column = 0;
    for (char32_t c : message.text) {
        // A pause takes no column.
        if (c == kPauseMark) continue;
        if (c == kLineBreakMark) {
            // Nothing wraps, so a line exactly as wide as the window may only be the message's
            // last: a break after it and another glyph after it are both refused. With 20 columns,
            // twenty glyphs followed by '|' fail here.
            if (column == limits.columns) {
                error = name + ": line " + std::to_string(line + 1) + " fills the window and then breaks";
                return false;
            }
            ++line;
            column = 0;
            continue;
        }
        if (column == limits.columns) {
            error = name + ": line " + std::to_string(line + 1) + " is longer than " +
                    std::to_string(limits.columns) + " glyphs";
            return false;
        }
        ++column;
    }
    // The line total is the number of breaks plus one, so a trailing '|' adds an empty line.
    if (line + 1 > limits.lines) {
        error = name + ": " + std::to_string(line + 1) + " lines, more than " + std::to_string(limits.lines);
        return false;
    }
    return true;
}

bool AssignGlyphCodes(const std::vector<MessageSource>& messages, GlyphPages& pages, std::string& error) {
    std::map<int, std::set<char32_t>> found;
    for (const MessageSource& message : messages) {
        // found[page] creates the page even for a message that holds only marks or blanks, so
        // every page a message names gets a code list.
        std::set<char32_t>& glyphs = found[message.page];
        for (char32_t c : message.text) {
            if (c != kLineBreakMark && c != kPauseMark && c != kBlankGlyph) glyphs.insert(c);
        }
    }
    pages.clear();
    for (const auto& [page, glyphs] : found) {
        // The +1 is the blank's cell.
        if (glyphs.size() + 1 > static_cast<size_t>(kPageGlyphs)) {
            error = "page " + std::to_string(page) + " needs " + std::to_string(glyphs.size() + 1) +
                    " glyphs with the blank, more than the " + std::to_string(kPageGlyphs) +
                    " cells of a page: use fewer distinct characters or move messages to another page";
            return false;
        }
        std::u32string& codes = pages[page];
        // The blank is always code 0 and the other glyphs follow in code-point order: a page using
        // い and あ gets blank 0, あ 1, い 2.
        codes.push_back(kBlankGlyph);
        codes.append(glyphs.begin(), glyphs.end());
    }
    return true;
}

bool EncodeMessageTable(const std::vector<MessageSource>& messages, const GlyphPages& pages,
                        std::vector<int32_t>& table, std::string& error) {
    // The table starts zero-filled, so word 0 and every word after each end code are 0.
    table.assign(messages.size() * kRecordWords, 0);
    for (size_t i = 0; i < messages.size(); ++i) {
        const MessageSource& message = messages[i];
        // Checked first, which guarantees the text and its end code fit in kTextWords.
        if (!CheckMessageLimits(message, error)) return false;
        const auto page = pages.find(message.page);
        if (page == pages.end()) {
            error = MessageName(message.number) + ": page " + std::to_string(message.page) + " has no glyphs";
            return false;
        }
        int32_t* record = table.data() + i * kRecordWords;
        record[1] = message.page;
        record[2] = message.face_column;
        record[3] = message.face_row;
        int32_t* text = record + kTextFirstWord;
        for (char32_t c : message.text) {
            if (c == kLineBreakMark) {
                *text++ = kCodeLineBreak;
            } else if (c == kPauseMark) {
                *text++ = kCodePause;
            } else {
                // The full-width blank is found at code 0 like any other glyph.
                const size_t code = page->second.find(c);
                if (code == std::u32string::npos) {
                    error = MessageName(message.number) + ": a character is missing from page " +
                            std::to_string(message.page);
                    return false;
                }
                *text++ = static_cast<int32_t>(code);
            }
        }
        *text = kCodeEnd;
    }
    return true;
}

std::vector<uint8_t> SerializeMessageTable(const std::vector<int32_t>& table) {
    std::vector<uint8_t> bytes;
    bytes.reserve(table.size() * 4);
    for (int32_t word : table) {
        const auto u = static_cast<uint32_t>(word);
        // Low byte first: −1 gives FF FF FF FF, and 255 gives FF 00 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
    }
    return bytes;
}

bool ParseMessageTable(const std::vector<uint8_t>& bytes, std::vector<int32_t>& table, std::string& error) {
    // An empty file passes and yields an empty table.
    if (bytes.size() % (kRecordWords * 4) != 0) {
        error = "the table's size is not a whole number of records";
        return false;
    }
    table.clear();
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t u = bytes[i] | (uint32_t{bytes[i + 1]} << 8) | (uint32_t{bytes[i + 2]} << 16) |
                           (uint32_t{bytes[i + 3]} << 24);
        table.push_back(static_cast<int32_t>(u));
    }
    return true;
}

bool DecodeMessageTable(const std::vector<int32_t>& table, const GlyphPages& pages,
                        std::vector<MessageSource>& messages, std::string& error) {
    messages.clear();
    for (size_t offset = 0; offset + kRecordWords <= table.size(); offset += kRecordWords) {
        const int32_t* record = table.data() + offset;
        MessageSource message;
        // The number is the record's position in the table, not a stored value.
        message.number = static_cast<int>(offset / kRecordWords);
        message.page = record[1];
        message.face_column = record[2];
        message.face_row = record[3];
        const std::string name = MessageName(message.number);
        const auto page = pages.find(message.page);
        if (page == pages.end()) {
            error = name + ": page " + std::to_string(message.page) + " is not in the character map";
            return false;
        }
        int i = 0;
        for (; i < kTextWords; ++i) {
            const int32_t code = record[kTextFirstWord + i];
            // The first end code ends the text; the words after it are not read.
            if (code == kCodeEnd) break;
            if (code == kCodeLineBreak) {
                message.text.push_back(kLineBreakMark);
            } else if (code == kCodePause) {
                message.text.push_back(kPauseMark);
            } else if (code >= 0 && static_cast<size_t>(code) < page->second.size()) {
                message.text.push_back(page->second[static_cast<size_t>(code)]);
            } else {
                error = name + ": code " + std::to_string(code) + " has no character on page " +
                        std::to_string(message.page);
                return false;
            }
        }
        // Reaching kTextWords means the record has no end code within its text area.
        if (i == kTextWords) {
            error = name + ": no end code";
            return false;
        }
        messages.push_back(std::move(message));
    }
    return true;
}

std::string FormatGlyphPages(const GlyphPages& pages) {
    std::string out;
    // One line per page, in ascending page order: the number, a space, then the glyphs in code
    // order.
    for (const auto& [page, glyphs] : pages) out += std::to_string(page) + ' ' + EncodeUtf8(glyphs) + '\n';
    return out;
}

bool ParseGlyphPages(const std::string& content, GlyphPages& pages, std::string& error) {
    pages.clear();
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        std::u32string glyphs;
        // The part before the first space must be all digits, and the glyph list must be valid
        // UTF-8 and not empty.
        if (space == std::string::npos || space == 0 ||
            !std::all_of(line.begin(), line.begin() + static_cast<long>(space),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            !DecodeUtf8(line.substr(space + 1), glyphs) || glyphs.empty()) {
            error = "bad character map line: " + line;
            return false;
        }
        // A later line for the same page replaces the earlier one.
        pages[std::stoi(line.substr(0, space))] = glyphs;
    }
    return true;
}

/*
 * Reads and writes the message source text. ForEachRecordLine splits the content into lines and
 * skips blank lines and '#' comments. ParseMessageSource hands each line to ParseLine, which reads
 * the integer fields with ReadInt and checks the text, and then requires records numbered from 0
 * upward to exactly kMessageCount. DecodeUtf8 and EncodeUtf8 convert between bytes and code
 * points, and FormatMessageSource writes a record back in the Japanese form, which carries the
 * page.
 */
#include "tools/textgen/message_source.h"

#include <charconv>
#include <sstream>

namespace {

// Reads one whitespace-separated integer field from `line` at `pos`.
bool ReadInt(const std::string& line, size_t& pos, int& value) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const char* begin = line.data() + pos;
    const char* end = line.data() + line.size();
    auto [next, ec] = std::from_chars(begin, end, value);
    // The digits must end at a space or at the end of the line, so "12a" is refused. from_chars
    // accepts a leading '-', which lets a face column of -1 through.
    if (ec != std::errc() || next == begin || (next != end && *next != ' ')) return false;
    pos += static_cast<size_t>(next - begin);
    return true;
}

bool ParseLine(const std::string& line, MessageScript script, MessageSource& message, std::string& error) {
    const bool latin = script == MessageScript::Latin;
    size_t pos = 0;
    // English lines have no page field, so page keeps its default 0.
    if (!ReadInt(line, pos, message.number) || (!latin && !ReadInt(line, pos, message.page)) ||
        !ReadInt(line, pos, message.face_column) || !ReadInt(line, pos, message.face_row)) {
        error = latin ? "expected \"number face_column face_row text\""
                      : "expected \"number page face_column face_row text\"";
        return false;
    }
    // The text is everything after exactly one space, so any further spaces belong to the text. A
    // last field followed by nothing, or by only one space, is refused.
    if (pos >= line.size() || line[pos] != ' ' || pos + 1 >= line.size()) {
        error = "the text is missing";
        return false;
    }
    if (!DecodeUtf8(line.substr(pos + 1), message.text)) {
        error = "the text is not valid UTF-8";
        return false;
    }
    for (char32_t c : message.text) {
        if (latin) {
            if (c < 0x20 || c == 0x7F || c == kBlankGlyph) {
                error = "a control character or full-width space in the text";
                return false;
            }
            continue;
        }
        // Half-width letters and spaces would be ambiguous in a 24-pixel cell grid; the blank is U+3000.
        if (c < 0x80 && c != kLineBreakMark && c != kPauseMark) {
            error = "half-width character '" + std::string(1, static_cast<char>(c)) + "' in the text";
            return false;
        }
    }
    // 0 passes, so English records, which keep page 0, always get past this check.
    if (!IsMessagePage(message.page)) {
        error = "page " + std::to_string(message.page) + " is not a message page";
        return false;
    }
    // −1 is the no-face column; any lower column, or any negative row, is refused.
    if (message.face_column < -1 || message.face_row < 0) {
        error = "bad face cell";
        return false;
    }
    return true;
}

}  // namespace

bool IsMessagePage(int page) {
    return page == 0 || (page >= 3 && page <= 12) || page == 14 || page == 15;
}

bool DecodeUtf8(const std::string& in, std::u32string& out) {
    out.clear();
    size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        int extra = 0;
        char32_t c = 0;
        // The lead byte gives the number of continuation bytes and the value's top bits. A stray
        // continuation byte, or a lead of 0xF8 or above, is refused.
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07u;
        } else {
            return false;
        }
        // The whole sequence must lie inside the string, so a three-byte lead at the last or
        // second-to-last position fails.
        if (extra > 0 && i + static_cast<size_t>(extra) >= in.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            c = (c << 6) | (b & 0x3Fu);
        }
        // Overlong forms are refused by the smallest value each length may hold: C0 80 decodes to
        // 0, which is under 0x80, and fails.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Values are not checked; each one is written in the shortest form for its range.
std::string EncodeUtf8(const std::u32string& in) {
    std::string out;
    for (char32_t c : in) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool ForEachRecordLine(const std::string& content, std::string& error,
                       const std::function<bool(const std::string& line, std::string& fault)>& take) {
    std::istringstream lines(content);
    std::string line;
    // Every line is counted, skipped ones too, so the reported number matches the line in the
    // file.
    int line_number = 0;
    while (std::getline(lines, line)) {
        ++line_number;
        // Strips the CR of CRLF files before the empty-line and comment tests.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string fault;
        if (!take(line, fault)) {
            error = "line " + std::to_string(line_number) + ": " + fault;
            return false;
        }
    }
    return true;
}

bool ParseMessageSource(const std::string& content, std::vector<MessageSource>& out, std::string& error,
                        MessageScript script) {
    out.clear();
    const bool read = ForEachRecordLine(content, error, [&](const std::string& line, std::string& fault) {
        MessageSource message;
        if (!ParseLine(line, script, message, fault)) return false;
        // Numbers must run 0, 1, 2 … in file order; a gap, a repeat or an out-of-order record
        // stops the reading at that line.
        if (message.number != static_cast<int>(out.size())) {
            fault = "message " + std::to_string(message.number) + " where message " +
                    std::to_string(out.size()) + " was expected";
            return false;
        }
        out.push_back(std::move(message));
        return true;
    });
    if (!read) return false;
    // A source with too few or too many messages is refused only after all its lines have read
    // cleanly.
    if (out.size() != kMessageCount) {
        error = "the source has " + std::to_string(out.size()) + " messages, not " +
                std::to_string(kMessageCount);
        return false;
    }
    return true;
}

// The page is always written, so the line parses back with MessageScript::FullWidth.
std::string FormatMessageSource(const MessageSource& message) {
    return std::to_string(message.number) + ' ' + std::to_string(message.page) + ' ' +
           std::to_string(message.face_column) + ' ' + std::to_string(message.face_row) + ' ' +
           EncodeUtf8(message.text);
}

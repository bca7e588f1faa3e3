/*
 * Escapes and unescapes the four characters of kEscapes with a backslash, using the one table both
 * ways, so UnescapeBackslashed(EscapeBackslashed(s)) gives s back.
 */
#include "setup/platform/escaped_text.h"

namespace {

struct Escape {
    char plain;
    char escaped;
};
// Each plain character and each escape letter appears once, so the order of the table does not
// matter.
constexpr Escape kEscapes[] = {{'\\', '\\'}, {'\n', 'n'}, {'\t', 't'}, {'\r', 'r'}};

}  // namespace

std::string EscapeBackslashed(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool escaped = false;
        for (const Escape& e : kEscapes) {
            if (c == e.plain) {
                out += '\\';
                out += e.escaped;
                escaped = true;
                break;
            }
        }
        if (!escaped) out += c;
    }
    return out;
}

std::optional<std::string> UnescapeBackslashed(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the whole text is refused rather
        // than cut short.
        if (++i == text.size()) return std::nullopt;
        bool known = false;
        for (const Escape& e : kEscapes) {
            if (text[i] == e.escaped) {
                out += e.plain;
                known = true;
                break;
            }
        }
        if (!known) return std::nullopt;
    }
    return out;
}

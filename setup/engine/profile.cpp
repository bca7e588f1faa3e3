/*
 * Scans INI text line by line for one key of one section and returns its trimmed value, or the
 * fallback; only spaces and tabs count as blanks.
 */
#include "setup/engine/profile.h"

#include <vector>

#include "setup/engine/text_file.h"
#include "setup/platform/text_encoding.h"

namespace {

std::string Trim(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string::size_type last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string ReadProfileString(const std::string& text, const std::string& section, const std::string& key,
                              const std::string& fallback) {
    bool seen_section = false;
    bool in_section = false;
    for (const std::string& raw : SplitLines(text)) {
        std::string line = Trim(raw);
        if (!line.empty() && line[0] == '[') {
            // Only the first section of a name counts.
            if (in_section) return fallback;
            std::string::size_type close = line.find(']');
            // The name runs from after '[' to before the first ']', or to the end of the line when
            // there is no ']'.
            std::string name =
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            in_section = !seen_section && EqualIgnoringAsciiCase(name, section);
            seen_section = seen_section || in_section;
            continue;
        }
        // Lines before any header, and the lines of other sections, are skipped.
        if (!in_section) continue;
        std::string::size_type equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The first matching key wins: "Exec = a.out" under [Basic] answers key "exec" with
        // "a.out".
        if (EqualIgnoringAsciiCase(Trim(line.substr(0, equals)), key)) return Trim(line.substr(equals + 1));
    }
    return fallback;
}

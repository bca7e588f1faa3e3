/*
 * Turns source text into numbered lines of blank-separated words with '#' comments removed, and
 * converts single words to numbers for the readers built on those lines.
 */
#include "tools/soundgen/source_text.h"

#include <cctype>
#include <charconv>
#include <sstream>

std::vector<SourceLine> SplitSourceLines(const std::string& text) {
    std::vector<SourceLine> lines;
    std::istringstream stream(text);
    std::string raw;
    // The counter also advances for blank and comment-only lines that are dropped, so each kept
    // line keeps its number in the original text.
    int number = 0;
    while (std::getline(stream, raw)) {
        ++number;
        // '#' opens a comment only at the start of a word, since it also spells sharps (f#3, F#m).
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                raw.erase(i);
                break;
            }
        }
        std::istringstream words(raw);
        SourceLine line{number, {}};
        for (std::string word; words >> word;) line.words.push_back(word);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

bool ParseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    // The conversion must consume the whole word, so "1.5x" fails although its prefix parses, and
    // so does "+3", since from_chars takes no plus sign.
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseInteger(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

#pragma once
// Line splitting shared by the effect and score readers: '#' at the start of a word opens a comment, words
// are separated by blanks.

#include <string>
#include <vector>

struct SourceLine {
    int number = 0;
    std::vector<std::string> words;
};

// The non-empty lines of the text, comments removed.
std::vector<SourceLine> SplitSourceLines(const std::string& text);

// Whole-word number conversions; false when the word is not entirely a number.
bool ParseNumber(const std::string& word, double& value);
bool ParseInteger(const std::string& word, int& value);

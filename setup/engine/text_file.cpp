/*
 * Reads a whole file as bytes, converts it to UTF-8 and splits it into lines with their endings
 * removed.
 */
#include "setup/engine/text_file.h"

#include <fstream>
#include <iterator>

#include "setup/platform/text_encoding.h"

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // text changes only on success; because the file is read in binary mode, CR bytes are kept for
    // SplitLines to remove.
    text = ExternalTextToUtf8(bytes);
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // "a\r\nb\n" gives "a" and "b", since a final newline adds no empty line, while "a\n\nb"
        // keeps its empty middle line; empty text gives no lines.
        start = end + 1;
    }
    return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::string text;
    if (!ReadTextFile(path, text)) return false;
    lines = SplitLines(text);
    return true;
}

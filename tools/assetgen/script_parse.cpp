/*
 * Turns source text into a tree of statements. Each line is split into tokens, and each token is
 * cut down to its edition's side of any `|`. A stack of open block bodies decides where each
 * statement goes. A line whose first token is an unquoted block command opens a body that collects
 * the following lines until an unquoted `end`. Blank and comment-only lines are skipped but still
 * counted for line numbers.
 */
#include <cctype>
#include <set>
#include <sstream>

#include "tools/assetgen/script.h"
#include "tools/common/whole_file.h"

namespace {

// Only these commands take a body; every other command, macro calls included, is a single line.
const std::set<std::string>& BlockCommands() {
    static const std::set<std::string> kBlocks = {"define", "cell", "group", "repeat", "if", "plane", "clip"};
    return kBlocks;
}

// `ja|en`: the Japanese edition reads the left side of the whole token, the English edition the right one.
// Either side may be quoted to hold blanks; a second `|` is a slip of the pen, not a third edition.
bool ChooseEditionSide(std::string& text, Edition edition, std::string& error) {
    // Works on the token after its quotes are removed, so a quoted side keeps its blanks: `"A
    // B"|"C D"` gives `A B` for Japanese and `C D` for English. A `|` inside quotes or braces
    // splits the token as well.
    size_t bar = text.find('|');
    if (bar == std::string::npos) return true;
    if (text.find('|', bar + 1) != std::string::npos) {
        error = "more than one | in `" + text + "`";
        return false;
    }
    text = edition == Edition::Japanese ? text.substr(0, bar) : text.substr(bar + 1);
    return true;
}

bool TokenizeLine(const std::string& line, Edition edition, std::vector<ScriptToken>& out,
                  std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A comment is `#` followed by a blank; `#ffcc00` is a colour.
        bool comment =
            line[i] == '#' && (i + 1 >= line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])));
        if (i >= line.size() || comment) break;
        ScriptToken token;
        // Only a leading quote marks the token as quoted. Quoted pieces join the text around them,
        // so `a"b c"d` reads as `ab cd`.
        token.quoted = line[i] == '"';
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] == '"') {
                size_t close = line.find('"', i + 1);
                if (close == std::string::npos) {
                    error = "unterminated quote";
                    return false;
                }
                token.text += line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else if (line[i] == '{') {
                // An expression may hold blanks; it stays one token, braces and all.
                size_t close = line.find('}', i + 1);
                if (close == std::string::npos) {
                    error = "unterminated {";
                    return false;
                }
                token.text += line.substr(i, close - i + 1);
                i = close + 1;
            } else {
                token.text += line[i++];
            }
        }
        if (!ChooseEditionSide(token.text, edition, error)) return false;
        out.push_back(std::move(token));
    }
    return true;
}

}  // namespace

bool ParseScriptText(const std::string& text, const std::string& name, Edition edition,
                     std::vector<ScriptNode>& out, std::string& error) {
    // The body currently being filled is at the back of open. Its pointers stay valid because
    // nothing is appended to a parent body while one of its children is open.
    std::vector<std::vector<ScriptNode>*> open = {&out};
    std::vector<int> open_lines;
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        ScriptNode node;
        node.file = name;
        node.line = line_no;
        if (!TokenizeLine(line, edition, node.tokens, error)) {
            error = name + ":" + std::to_string(line_no) + ": " + error;
            return false;
        }
        if (node.tokens.empty()) continue;
        const std::string& command = node.tokens[0].text;
        // A quoted `end` is an ordinary command; any tokens after an unquoted `end` are ignored.
        if (command == "end" && !node.tokens[0].quoted) {
            if (open.size() == 1) {
                error = name + ":" + std::to_string(line_no) + ": `end` without a block";
                return false;
            }
            open.pop_back();
            open_lines.pop_back();
            continue;
        }
        bool block = !node.tokens[0].quoted && BlockCommands().count(command) > 0;
        open.back()->push_back(std::move(node));
        if (block) {
            open.push_back(&open.back()->back().body);
            open_lines.push_back(line_no);
        }
    }
    if (open.size() > 1) {
        // Reports the line of the innermost block left open.
        error = name + ":" + std::to_string(open_lines.back()) + ": block has no `end`";
        return false;
    }
    return true;
}

// The path is also the file name used in messages and stored in each node.
bool ParseScriptFile(const std::string& path, Edition edition, std::vector<ScriptNode>& out,
                     std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    return ParseScriptText(text, path, edition, out, error);
}

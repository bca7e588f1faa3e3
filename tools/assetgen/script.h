#pragma once
// The picture description language of the asset sources: one statement a line, blocks closed by `end`,
// `$name` for variables and macro parameters, `{expression}` for arithmetic, and `ja|en` for a token that
// differs between the editions (words; or an option, written whole on both sides: `size=20|size=16`).

#include <map>
#include <string>
#include <vector>

// Which side of a `ja|en` token a source is read with.
enum class Edition { Japanese, English };

struct ScriptToken {
    std::string text;
    bool quoted = false;  // written in quotes: never an option, never a command
};

struct ScriptNode {
    std::string file;
    int line = 0;
    std::vector<ScriptToken> tokens;  // tokens[0] is the command
    std::vector<ScriptNode> body;     // statements of a block command
};

// Parses a source file into statements for `edition`. Returns false with a message in `error` on a syntax
// fault.
bool ParseScriptFile(const std::string& path, Edition edition, std::vector<ScriptNode>& out,
                     std::string& error);

// Parses source text (for the file name `name` in messages).
bool ParseScriptText(const std::string& text, const std::string& name, Edition edition,
                     std::vector<ScriptNode>& out, std::string& error);

using ScriptScope = std::map<std::string, std::string>;

// Replaces `$name` by its value from the innermost scope that has it, then every `{expression}` by its
// value. Returns false with a message for an unknown name or a bad expression.
bool ExpandToken(const std::string& text, const std::vector<const ScriptScope*>& scopes, std::string& out,
                 std::string& error);

// Evaluates an arithmetic expression: numbers, + - * / %, parentheses, comparisons (giving 1 or 0) and
// the functions sin cos (degrees), sqrt, abs, floor, min, max, rnd(seed) (a fixed pseudo-random 0…1).
bool EvaluateExpression(const std::string& text, double& value, std::string& error);

// Formats a number the way expansions write it (no exponent, at most 6 decimals, no trailing zeros).
std::string FormatNumber(double value);

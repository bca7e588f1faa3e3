/*
 * Turns token text into final strings. ExpandToken first replaces `$name` with values from a stack
 * of scopes, searching the innermost scope first. It then replaces each `{…}` span with the number
 * that EvaluateExpression computes and FormatNumber writes. Evaluation is a recursive-descent
 * parser whose levels run from comparison (lowest) through sum, product and unary down to
 * primaries and function calls. All levels share one read position and one error slot; after the
 * first failure, later steps still run but return 0, and Run turns the kept message into the
 * caller's error.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/script.h"

namespace {

// Recursive-descent evaluator over one expression string.
class Evaluator {
  public:
    // Holds a reference to text, so the string must outlive the evaluator; EvaluateExpression
    // keeps it alive for its single Run call.
    explicit Evaluator(const std::string& text) : text_(text) {}

    // The whole input must be consumed. Comparisons do not chain, so `1<2<3` parses `1<2`, leaves
    // `<3` unread and fails as unexpected.
    bool Run(double& value, std::string& error) {
        value = Comparison();
        SkipBlanks();
        if (error_.empty() && pos_ != text_.size()) error_ = "unexpected `" + text_.substr(pos_) + "`";
        if (!error_.empty()) {
            error = "in {" + text_ + "}: " + error_;
            return false;
        }
        return true;
    }

  private:
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // Skips blanks, then consumes the literal only when it matches.
    bool Accept(const char* symbol) {
        SkipBlanks();
        size_t n = std::char_traits<char>::length(symbol);
        if (text_.compare(pos_, n, symbol) != 0) return false;
        pos_ += n;
        return true;
    }

    // `<=` and `>=` are tried before `<` and `>`, so the two-character forms are not split into
    // `<` followed by a stray `=`.
    double Comparison() {
        double left = Sum();
        if (Accept("<=")) return left <= Sum() ? 1 : 0;
        if (Accept(">=")) return left >= Sum() ? 1 : 0;
        if (Accept("==")) return left == Sum() ? 1 : 0;
        if (Accept("<")) return left < Sum() ? 1 : 0;
        if (Accept(">")) return left > Sum() ? 1 : 0;
        return left;
    }

    // Left-associative: `8-2-1` gives 5.
    double Sum() {
        double value = Product();
        for (;;) {
            if (Accept("+")) {
                value += Product();
            } else if (Accept("-")) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    // Division or `%` by zero records the error and returns 0 from this level at once. `%` follows
    // fmod, so the result keeps the dividend's sign: `-7%3` gives -1.
    double Product() {
        double value = Unary();
        for (;;) {
            if (Accept("*")) {
                value *= Unary();
            } else if (Accept("/")) {
                double divisor = Unary();
                if (divisor == 0) {
                    Fail("division by zero");
                    return 0;
                }
                value /= divisor;
            } else if (Accept("%")) {
                double divisor = Unary();
                if (divisor == 0) {
                    Fail("division by zero");
                    return 0;
                }
                value = std::fmod(value, divisor);
            } else {
                return value;
            }
        }
    }

    // Signs nest and bind tighter than `*` and `/`, so `2--3` gives 5 and `-2*3` gives -6.
    double Unary() {
        if (Accept("-")) return -Unary();
        if (Accept("+")) return Unary();
        return Primary();
    }

    // A letter starts a function call. Anything else must begin a number that stod can read, and
    // pos_ advances by exactly the characters it used.
    double Primary() {
        SkipBlanks();
        if (Accept("(")) {
            double value = Comparison();
            if (!Accept(")")) Fail("missing `)`");
            return value;
        }
        if (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) return Call();
        size_t used = 0;
        double value = 0;
        try {
            value = std::stod(text_.substr(pos_), &used);
        } catch (...) {
            Fail("number expected");
            return 0;
        }
        pos_ += used;
        return value;
    }

    // A name is letters and digits only, and it must be followed by `(`. Only the functions in
    // Apply exist, so a bare name fails.
    double Call() {
        size_t start = pos_;
        while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        std::string name = text_.substr(start, pos_ - start);
        std::vector<double> args;
        if (!Accept("(")) {
            Fail("`(` expected after " + name);
            return 0;
        }
        if (!Accept(")")) {
            do {
                args.push_back(Comparison());
            } while (Accept(","));
            if (!Accept(")")) Fail("missing `)`");
        }
        return Apply(name, args);
    }

    // Each function checks its exact argument count; on a mismatch or an unknown name the result
    // is 0 and the first error is kept. sin and cos take degrees: sin(30) gives 0.5.
    double Apply(const std::string& name, const std::vector<double>& a) {
        constexpr double kDegree = std::numbers::pi / 180.0;
        auto need = [&](size_t n) {
            if (a.size() == n) return true;
            Fail(name + " takes " + std::to_string(n) + " arguments");
            return false;
        };
        if (name == "sin") return need(1) ? std::sin(a[0] * kDegree) : 0;
        if (name == "cos") return need(1) ? std::cos(a[0] * kDegree) : 0;
        if (name == "sqrt") return need(1) ? std::sqrt(a[0]) : 0;
        if (name == "abs") return need(1) ? std::fabs(a[0]) : 0;
        if (name == "floor") return need(1) ? std::floor(a[0]) : 0;
        if (name == "min") return need(2) ? std::min(a[0], a[1]) : 0;
        if (name == "max") return need(2) ? std::max(a[0], a[1]) : 0;
        if (name == "rnd") return need(1) ? Hash(a[0]) : 0;
        Fail("unknown function " + name);
        return 0;
    }

    // A fixed hash (not the C library's rand) so that scattered details come out the same everywhere.
    static double Hash(double seed) {
        // The seed is scaled by 1000 and rounded, so seeds closer than 0.0005 give the same value.
        // The bits are then mixed by xor-shifts and multiplies and reduced to one of 100000 steps
        // in [0, 0.99999].
        uint32_t x = static_cast<uint32_t>(static_cast<int64_t>(std::llround(seed * 1000.0)));
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return static_cast<double>(x % 100000U) / 100000.0;
    }

    // Keeps only the first message; later Fail calls leave it unchanged.
    void Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }

    const std::string& text_;
    size_t pos_ = 0;
    std::string error_;
};

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// Zeros are trimmed only after %.6f has put a decimal point in the text. For example, 2.5 prints
// as `2.500000` and becomes `2.5`; 3 becomes `3.` and then `3`; -0.0000001 prints as `-0.000000`,
// trims to `-0` and is written `0`.
std::string FormatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

bool EvaluateExpression(const std::string& text, double& value, std::string& error) {
    return Evaluator(text).Run(value, error);
}

// Names are replaced before braces are evaluated, so a value can feed an expression: with $w = 30,
// `{$w/2}` becomes `{30/2}` and then `15`. A `$` not followed by a letter, digit or `_` stays as
// written.
bool ExpandToken(const std::string& text, const std::vector<const ScriptScope*>& scopes, std::string& out,
                 std::string& error) {
    std::string substituted;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '$' || i + 1 >= text.size() || !IsNameChar(text[i + 1])) {
            substituted += text[i++];
            continue;
        }
        size_t start = ++i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        std::string name = text.substr(start, i - start);
        const std::string* found = nullptr;
        // scopes is ordered outermost first, so walking it backwards lets an inner binding hide an
        // outer one with the same name.
        for (auto scope = scopes.rbegin(); scope != scopes.rend() && !found; ++scope) {
            auto it = (*scope)->find(name);
            if (it != (*scope)->end()) found = &it->second;
        }
        if (!found) {
            error = "unknown name $" + name;
            return false;
        }
        substituted += *found;
    }
    out.clear();
    for (size_t i = 0; i < substituted.size();) {
        if (substituted[i] != '{') {
            out += substituted[i++];
            continue;
        }
        // The first `}` after a `{` closes it; text outside braces is copied unchanged.
        size_t close = substituted.find('}', i);
        if (close == std::string::npos) {
            error = "unterminated {";
            return false;
        }
        double value = 0;
        if (!EvaluateExpression(substituted.substr(i + 1, close - i - 1), value, error)) return false;
        out += FormatNumber(value);
        i = close + 1;
    }
    return true;
}

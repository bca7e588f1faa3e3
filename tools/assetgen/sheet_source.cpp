/*
 * Draws one sheet by running its parsed source against a Cairo canvas, and records in the Sheet
 * the canvas, the sprite cells and the picture files to write. RenderSheet creates a Runner, whose
 * RunFile parses a source and runs it statement by statement. Run expands each statement's tokens
 * against a stack of scopes, then dispatches to a built-in command or a macro. Macros, named
 * colours, named planes and the current drawing context are shared across included files and macro
 * calls. `canvas` must run before any drawing command; `define`, `include`, `colour` and `set` may
 * come earlier.
 */
#include "tools/assetgen/sheet_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>

#include "tools/assetgen/draw_ops.h"
#include "tools/assetgen/script.h"
#include "tools/common/text_render.h"

namespace {

constexpr const char* kLabelFont = "Noto Sans CJK JP";

// A statement with its tokens expanded: positional arguments and key=value options.
struct Statement {
    // The source node, kept so block commands can run its body.
    const ScriptNode* node = nullptr;
    std::string command;
    std::vector<std::string> args;
    // Key=value tokens by key; a repeated key keeps its last value.
    std::map<std::string, std::string> options;
};

// A macro from `define`: parameter names in positional order, unexpanded defaults, and the
// defining node whose body runs on each call.
struct Macro {
    std::vector<std::string> params;
    std::map<std::string, std::string> defaults;
    const ScriptNode* node = nullptr;
};

// Decided on the raw token, before expansion: the token must be unquoted and have at least one
// letter, digit or `_` before its first `=`. So `fill=$c` is an option, while a quoted `"a=b"` or
// `$k=v` is a positional argument.
bool IsOption(const ScriptToken& token) {
    if (token.quoted) return false;
    size_t eq = token.text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    for (size_t i = 0; i < eq; ++i) {
        char c = token.text[i];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

class Runner {
  public:
    Runner(const std::string& root, Edition edition, Sheet& sheet)
        : root_(root), edition_(edition), sheet_(sheet) {
        // The outermost scope, where a top-level `set` writes.
        scopes_.emplace_back();
    }
    ~Runner() {
        // cr_ is the context this runner created for the canvas; Plane swaps in its own contexts
        // and destroys them before returning.
        if (cr_) cairo_destroy(cr_);
    }

    bool RunFile(const std::string& path) {
        // emplace_back on a deque never moves existing elements, so pointers into files parsed
        // earlier stay valid.
        files_.emplace_back();
        if (!ParseScriptFile(path, edition_, files_.back(), error_)) return false;
        return RunBlock(files_.back());
    }

    const std::string& error() const { return error_; }

  private:
    bool RunBlock(const std::vector<ScriptNode>& nodes) {
        for (const ScriptNode& node : nodes) {
            if (!Run(node)) {
                if (error_.find(node.file) != 0)
                    error_ = node.file + ":" + std::to_string(node.line) + ": " + error_;
                return false;
            }
        }
        return true;
    }

    // Outermost first, as ExpandToken expects, so the most recently pushed macro or loop scope
    // wins.
    std::vector<const ScriptScope*> ScopeChain() const {
        std::vector<const ScriptScope*> chain;
        for (const ScriptScope& scope : scopes_) chain.push_back(&scope);
        return chain;
    }

    bool Expand(const ScriptNode& node, Statement& st) {
        st.node = &node;
        auto chain = ScopeChain();
        // The command itself may be a parameter: macros take other macros' names (a hair style, a pose).
        if (!ExpandToken(node.tokens[0].text, chain, st.command, error_)) return false;
        for (size_t i = 1; i < node.tokens.size(); ++i) {
            std::string value;
            if (!ExpandToken(node.tokens[i].text, chain, value, error_)) return false;
            // Only the part after the first `=` of the expanded text is the value, so `label=a=b`
            // stores `a=b`.
            if (IsOption(node.tokens[i])) {
                size_t eq = value.find('=');
                st.options[value.substr(0, eq)] = value.substr(eq + 1);
            } else {
                st.args.push_back(value);
            }
        }
        return true;
    }

    bool Run(const ScriptNode& node) {
        // `define` is recognised from the raw token and never expanded, so its parameter list and
        // body are stored as written and expanded only when a call runs them.
        if (node.tokens[0].text == "define") return Define(node);
        Statement st;
        if (!Expand(node, st)) return false;
        const std::string& command = st.command;
        // Built-in names are tested before macros, so a macro that shares a built-in name is never
        // reached.
        if (command == "include") return Include(st);
        if (command == "colour") return DefineColour(st);
        if (command == "set") return Set(st);
        if (command == "canvas") return Canvas(st);
        // Every command below draws on or reads the canvas, so a context must exist.
        if (!cr_) return Fail("`canvas` must come first");
        if (command == "output") return Output(st);
        if (command == "cell") return Cell(st);
        if (command == "clip") return Clip(st);
        if (command == "group") return Group(st);
        if (command == "repeat") return Repeat(st);
        if (command == "if") return If(st);
        if (command == "plane") return Plane(st);
        if (command == "blur") return Blur(st);
        if (command == "channels") return Channels(st);
        if (command == "paint") return PaintAll(st);
        if (command == "rect") return Rect(st);
        if (command == "circle") return Circle(st);
        if (command == "ellipse") return Ellipse(st);
        if (command == "poly" || command == "line") return Poly(st, command == "poly");
        if (command == "arc") return Arc(st);
        if (command == "path") return Path(st);
        if (command == "text") return Text(st);
        auto macro = macros_.find(command);
        if (macro != macros_.end()) return CallMacro(macro->second, st);
        return Fail("unknown command `" + command + "`");
    }

    bool Fail(const std::string& message) {
        error_ = message;
        return false;
    }

    // Checks a minimum only; extra arguments are ignored.
    bool Need(const Statement& st, size_t count) {
        if (st.args.size() >= count) return true;
        return Fail("`" + st.command + "` needs " + std::to_string(count) + " arguments");
    }

    // An argument is evaluated as a whole expression after expansion, so no braces are needed:
    // with $w = 30, `$w-2` becomes `30-2` and yields 28.
    bool Number(const std::string& text, double& out) { return EvaluateExpression(text, out, error_); }

    bool Numbers(const Statement& st, size_t first, size_t count, double* out) {
        if (!Need(st, first + count)) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!Number(st.args[first + i], out[i])) return false;
        }
        return true;
    }

    // A bad number leaves its message in error_ and returns the fallback, so callers that care
    // must test error_ afterwards.
    double OptionNumber(const Statement& st, const std::string& key, double fallback) {
        auto it = st.options.find(key);
        double value = fallback;
        if (it != st.options.end() && !Number(it->second, value)) return fallback;
        return value;
    }

    bool Colour(const std::string& text, Rgba& out) {
        std::string name = text;
        double alpha = 1;
        size_t at = text.find('@');
        if (at != std::string::npos) {
            name = text.substr(0, at);
            if (!Number(text.substr(at + 1), alpha)) return false;
        }
        auto named = colours_.find(name);
        if (named != colours_.end()) {
            out = named->second;
        } else if (name == "none") {
            out = Rgba{};
        } else if (name.size() >= 7 && name[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(name.c_str() + 1, &end, 16);
            // strtoul must consume every hex digit, and only the 6- and 8-digit forms pass.
            // Shorter forms such as `#fff` never reach this point and end as an unknown colour.
            if (*end != '\0' || (name.size() != 7 && name.size() != 9))
                return Fail("bad colour `" + text + "`");
            auto byte = [&](int shift) { return static_cast<double>((v >> shift) & 0xFF) / 255.0; };
            out = name.size() == 9 ? Rgba{byte(24), byte(16), byte(8), byte(0)}
                                   : Rgba{byte(16), byte(8), byte(0), 1.0};
        } else {
            return Fail("unknown colour `" + text + "`");
        }
        out.a *= alpha;
        return true;
    }

    bool Style(const Statement& st, PaintStyle& style) {
        // A gradient value is written `from,to`; it turns fill on and sets both ends.
        auto colour_pair = [&](const std::string& text, GradientKind kind) {
            size_t comma = text.find(',');
            if (comma == std::string::npos) return Fail("gradient needs two colours");
            style.has_fill = true;
            style.gradient = kind;
            return Colour(text.substr(0, comma), style.fill) && Colour(text.substr(comma + 1), style.fill_to);
        };
        // Options are visited in key order, so a gradient key (hgrad, rgrad, vgrad) comes after
        // `fill` and overwrites its colour. Keys Style does not know, such as `r` or `label`, are
        // left to the command.
        for (const auto& [key, value] : st.options) {
            bool ok = true;
            if (key == "fill") {
                style.has_fill = value != "none";
                ok = Colour(value, style.fill);
            } else if (key == "stroke") {
                style.has_stroke = value != "none";
                ok = Colour(value, style.stroke);
            } else if (key == "lw") {
                ok = Number(value, style.line_width);
            } else if (key == "vgrad") {
                ok = colour_pair(value, GradientKind::Vertical);
            } else if (key == "hgrad") {
                ok = colour_pair(value, GradientKind::Horizontal);
            } else if (key == "rgrad") {
                ok = colour_pair(value, GradientKind::Radial);
            } else if (key == "dash") {
                size_t comma = value.find(',');
                double on = 0, off = 0;
                ok = comma != std::string::npos && Number(value.substr(0, comma), on) &&
                     Number(value.substr(comma + 1), off);
                style.dash = {on, off};
            }
            // Keeps any message from Colour or Number; otherwise, for example for `dash` without a
            // comma, reports the key.
            if (!ok) return error_.empty() ? Fail("bad value for " + key) : false;
        }
        return true;
    }

    // The shared last step of the shape commands: the current path is painted with the statement's
    // style.
    bool PaintPath(const Statement& st) {
        PaintStyle style;
        if (!Style(st, style)) return false;
        PaintCurrentPath(cr_, style);
        return true;
    }

    // --- definitions ---

    bool Define(const ScriptNode& node) {
        // Reads only the raw tokens: token 1 is the name, and each later token is a parameter,
        // optionally written `name=default`. Defining a name again replaces the macro.
        if (node.tokens.size() < 2) return Fail("`define` needs a name");
        Macro macro;
        macro.node = &node;
        for (size_t i = 2; i < node.tokens.size(); ++i) {
            const std::string& param = node.tokens[i].text;
            size_t eq = param.find('=');
            std::string name = param.substr(0, eq);
            macro.params.push_back(name);
            if (eq != std::string::npos) macro.defaults[name] = param.substr(eq + 1);
        }
        macros_[node.tokens[1].text] = std::move(macro);
        return true;
    }

    // Each parameter takes, in order of preference, the positional argument at its index, an
    // option with its name, or its default. With `define leg side len=10`, `leg left` binds
    // side=left and len=10, and `leg left len=12` binds len=12. Options that name no parameter are
    // ignored.
    bool CallMacro(const Macro& macro, const Statement& st) {
        if (st.args.size() > macro.params.size()) return Fail("too many arguments for `" + st.command + "`");
        ScriptScope scope;
        for (size_t i = 0; i < macro.params.size(); ++i) {
            const std::string& name = macro.params[i];
            auto option = st.options.find(name);
            auto fallback = macro.defaults.find(name);
            if (i < st.args.size()) {
                scope[name] = st.args[i];
            } else if (option != st.options.end()) {
                scope[name] = option->second;
            } else if (fallback != macro.defaults.end()) {
                scope[name] = fallback->second;
            } else {
                return Fail("`" + st.command + "` needs its argument " + name);
            }
        }
        // The new scope sits on top of the caller's, so the body also sees the caller's names. A
        // `set` in the body writes only here and is dropped on return.
        scopes_.push_back(std::move(scope));
        bool ok = RunBlock(macro.node->body);
        scopes_.pop_back();
        return ok;
    }

    bool Include(const Statement& st) {
        if (!Need(st, 1)) return false;
        // Paths are relative to the assets root, not to the including file. The included file's
        // macros, colours and sets stay in effect afterwards.
        return RunFile((std::filesystem::path(root_) / st.args[0]).string());
    }

    bool DefineColour(const Statement& st) {
        if (!Need(st, 2)) return false;
        Rgba colour;
        if (!Colour(st.args[1], colour)) return false;
        colours_[st.args[0]] = colour;
        return true;
    }

    bool Set(const Statement& st) {
        if (!Need(st, 2)) return false;
        // Writes the innermost scope: the global one at top level, or inside a macro or loop body
        // a scope that ends with that body.
        scopes_.back()[st.args[0]] = st.args[1];
        return true;
    }

    // --- the canvas and its structure ---

    bool Canvas(const Statement& st) {
        double size[2];
        if (!Numbers(st, 0, 2, size)) return false;
        // Checked after the sizes are read; sizes are truncated to whole pixels.
        if (cr_) return Fail("only one `canvas` per source");
        sheet_.canvas.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size[0]),
                                                       static_cast<int>(size[1])));
        cr_ = cairo_create(sheet_.canvas.get());
        return true;
    }

    bool Output(const Statement& st) {
        if (!Need(st, 2)) return false;
        SheetOutput out;
        out.file = st.args[0];
        if (!PictureFileFormatByName(st.args[1], out.format)) return Fail("unknown format " + st.args[1]);
        // Defaults to the whole canvas; six or more arguments give x y w h, truncated to integers.
        out.w = cairo_image_surface_get_width(sheet_.canvas.get());
        out.h = cairo_image_surface_get_height(sheet_.canvas.get());
        if (st.args.size() >= 6) {
            double r[4];
            if (!Numbers(st, 2, 4, r)) return false;
            out.x = static_cast<int>(r[0]);
            out.y = static_cast<int>(r[1]);
            out.w = static_cast<int>(r[2]);
            out.h = static_cast<int>(r[3]);
        }
        sheet_.outputs.push_back(out);
        return true;
    }

    bool Body(const Statement& st) { return RunBlock(st.node->body); }

    // Translating before clipping makes the body draw relative to (x, y), clipped to w×h. save and
    // restore undo both even when the body fails.
    bool ClippedBody(const Statement& st, double x, double y, double w, double h) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_rectangle(cr_, 0, 0, w, h);
        cairo_clip(cr_);
        bool ok = Body(st);
        cairo_restore(cr_);
        return ok;
    }

    // cell NUMBER|- x y w h [label=…]: a sprite rectangle; the body draws in its own coordinates, clipped.
    bool Cell(const Statement& st) {
        // Numbers start at index 1. Index 0 is the cell's number or `-`, and it serves as the
        // label unless `label=` is given.
        double r[4];
        if (!Numbers(st, 1, 4, r)) return false;
        SheetCell cell;
        cell.label = st.options.count("label") ? st.options.at("label") : st.args[0];
        double x0 = r[0], y0 = r[1], x1 = r[0] + r[2], y1 = r[1] + r[3];
        // The rectangle is recorded in canvas pixels, so the move and scale of an enclosing group
        // count: inside `group 100 50 s=2`, `cell 3 10 0 16 16` records x 120, y 50, w 32, h 32.
        cairo_user_to_device(cr_, &x0, &y0);
        cairo_user_to_device(cr_, &x1, &y1);
        cell.x = x0;
        cell.y = y0;
        cell.w = x1 - x0;
        cell.h = y1 - y0;
        sheet_.cells.push_back(cell);
        return ClippedBody(st, r[0], r[1], r[2], r[3]);
    }

    bool Clip(const Statement& st) {
        double r[4];
        return Numbers(st, 0, 4, r) && ClippedBody(st, r[0], r[1], r[2], r[3]);
    }

    // group x y [s= sx= sy= r= alpha=]: moves, scales and turns (about its origin) what the body draws.
    bool Group(const Statement& st) {
        double at[2];
        if (!Numbers(st, 0, 2, at)) return false;
        // `s` sets both scales and `sx` or `sy` override it. A bad number leaves error_ set, which
        // the check just below catches.
        double s = OptionNumber(st, "s", 1);
        double sx = OptionNumber(st, "sx", s), sy = OptionNumber(st, "sy", s);
        double turn = OptionNumber(st, "r", 0);
        double alpha = OptionNumber(st, "alpha", 1);
        if (!error_.empty()) return false;
        cairo_save(cr_);
        // Because rotation comes before scaling, sx and sy stretch along the turned axes.
        cairo_translate(cr_, at[0], at[1]);
        cairo_rotate(cr_, turn * std::numbers::pi / 180);
        cairo_scale(cr_, sx, sy);
        // Below full opacity, the body is drawn into an intermediate group that is painted once
        // with alpha, so overlapping shapes inside do not show through each other.
        if (alpha < 1) cairo_push_group(cr_);
        bool ok = Body(st);
        if (alpha < 1) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, alpha);
        }
        cairo_restore(cr_);
        return ok;
    }

    // repeat VAR FROM TO [STEP]: each pass runs the body in a fresh scope that holds VAR as
    // FormatNumber writes it.
    bool Repeat(const Statement& st) {
        double range[2];
        if (!Need(st, 3) || !Numbers(st, 1, 2, range)) return false;
        double step = 1;
        if (st.args.size() > 3 && !Number(st.args[3], step)) return false;
        if (step <= 0) return Fail("`repeat` step must be positive");
        // The 1e-9 allowance keeps the end inclusive despite rounding, so `repeat i 0 1 0.1` still
        // reaches 1 after ten added steps. From 0 to 2 with step 0.5, i takes 0, 0.5, 1, 1.5 and
        // 2.
        for (double v = range[0]; v <= range[1] + 1e-9; v += step) {
            scopes_.push_back({{st.args[0], FormatNumber(v)}});
            bool ok = Body(st);
            scopes_.pop_back();
            if (!ok) return false;
        }
        return true;
    }

    bool If(const Statement& st) {
        double condition = 0;
        if (!Need(st, 1) || !Number(st.args[0], condition)) return false;
        // Any nonzero value runs the body; there is no else branch.
        return condition == 0 || Body(st);
    }

    // plane NAME: the body draws into an off-screen picture of the canvas size, kept for `channels`.
    bool Plane(const Statement& st) {
        if (!Need(st, 1)) return false;
        int w = cairo_image_surface_get_width(sheet_.canvas.get());
        int h = cairo_image_surface_get_height(sheet_.canvas.get());
        // Reusing a name creates a new, empty picture that replaces the old one.
        SurfacePtr& plane = planes_[st.args[0]];
        plane.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        cairo_t* outer = cr_;
        // Every drawing command in the body goes to the plane through cr_. The new context starts
        // without the outer transform or clip, and the outer context is put back before returning.
        cr_ = cairo_create(plane.get());
        bool ok = Body(st);
        cairo_destroy(cr_);
        cr_ = outer;
        return ok;
    }

    bool Blur(const Statement& st) {
        double radius = 0;
        if (!Need(st, 2) || !Number(st.args[1], radius)) return false;
        auto plane = planes_.find(st.args[0]);
        if (plane == planes_.end()) return Fail("unknown plane " + st.args[0]);
        // The radius is truncated to whole pixels.
        BlurSurface(plane->second.get(), static_cast<int>(radius));
        return true;
    }

    // channels r=PLANE g=PLANE b=PLANE: an opaque picture whose colour channels are the planes' coverage.
    bool Channels(const Statement& st) {
        cairo_surface_t* canvas = sheet_.canvas.get();
        // Cairo requires a flush before direct access to pixel memory and a mark_dirty afterwards.
        cairo_surface_flush(canvas);
        int w = cairo_image_surface_get_width(canvas), h = cairo_image_surface_get_height(canvas);
        std::vector<std::pair<int, cairo_surface_t*>> sources;
        // Bit shifts of red, green and blue within a native-endian ARGB32 word; alpha is the top
        // byte.
        const std::pair<const char*, int> kChannels[] = {{"r", 16}, {"g", 8}, {"b", 0}};
        for (auto [key, shift] : kChannels) {
            auto option = st.options.find(key);
            if (option == st.options.end()) continue;
            auto plane = planes_.find(option->second);
            if (plane == planes_.end()) return Fail("unknown plane " + option->second);
            cairo_surface_flush(plane->second.get());
            sources.emplace_back(shift, plane->second.get());
        }
        uint8_t* out = cairo_image_surface_get_data(canvas);
        int stride = cairo_image_surface_get_stride(canvas);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(out + y * stride);
            for (int x = 0; x < w; ++x) {
                // Every pixel is rewritten as opaque, and channels with no plane stay 0. With r=a
                // and g=b, a pixel where plane a has alpha 255 and plane b has alpha 128 becomes
                // 0xFFFF8000.
                uint32_t pixel = 0xFF000000U;
                for (auto [shift, plane] : sources) {
                    const uint8_t* in =
                        cairo_image_surface_get_data(plane) + y * cairo_image_surface_get_stride(plane);
                    // Each plane contributes its alpha byte. Plane creates every plane at the
                    // canvas size, so x and y index the plane and the canvas alike.
                    pixel |= static_cast<uint32_t>(reinterpret_cast<const uint32_t*>(in)[x] >> 24) << shift;
                }
                row[x] = pixel;
            }
        }
        cairo_surface_mark_dirty(canvas);
        return true;
    }

    // --- shapes ---

    bool PaintAll(const Statement& st) {
        if (!Need(st, 1)) return false;
        Rgba colour;
        if (!Colour(st.args[0], colour)) return false;
        // Fills the whole current clip with one colour, for example the inside of a cell.
        cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, colour.a);
        cairo_paint(cr_);
        return true;
    }

    bool Rect(const Statement& st) {
        double r[4];
        if (!Numbers(st, 0, 4, r)) return false;
        // Option `r` is the corner radius; 0 gives square corners.
        AppendRoundedRectangle(cr_, r[0], r[1], r[2], r[3], OptionNumber(st, "r", 0));
        return PaintPath(st);
    }

    bool Circle(const Statement& st) {
        double c[3];
        if (!Numbers(st, 0, 3, c)) return false;
        // A new sub-path keeps the circle from being joined by a line to any current point.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, c[0], c[1], c[2], 0, 2 * std::numbers::pi);
        return PaintPath(st);
    }

    bool Ellipse(const Statement& st) {
        double e[4];
        if (!Numbers(st, 0, 4, e) || e[2] <= 0 || e[3] <= 0)
            return error_.empty() ? Fail("bad ellipse") : false;
        cairo_save(cr_);
        cairo_translate(cr_, e[0], e[1]);
        // The path is built on a unit circle under a scale, and the scale is undone before
        // painting, so the stroke width is not stretched by the radii.
        cairo_scale(cr_, e[2], e[3]);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr_);
        return PaintPath(st);
    }

    bool Poly(const Statement& st, bool closed) {
        // At least two points, given as whole x y pairs; `line` leaves the path open and `poly`
        // closes it.
        if (st.args.size() < 4 || st.args.size() % 2 != 0)
            return Fail("`" + st.command + "` needs x y pairs");
        for (size_t i = 0; i < st.args.size(); i += 2) {
            double p[2];
            if (!Numbers(st, i, 2, p)) return false;
            if (i == 0) {
                cairo_move_to(cr_, p[0], p[1]);
            } else {
                cairo_line_to(cr_, p[0], p[1]);
            }
        }
        if (closed) cairo_close_path(cr_);
        return PaintPath(st);
    }

    bool Arc(const Statement& st) {
        double a[5];
        if (!Numbers(st, 0, 5, a)) return false;
        constexpr double kDegree = std::numbers::pi / 180;
        // arc cx cy r from to, with angles in degrees. With pie=1 the path starts at the centre
        // and closes back to it, making a wedge.
        if (OptionNumber(st, "pie", 0) != 0) cairo_move_to(cr_, a[0], a[1]);
        cairo_arc(cr_, a[0], a[1], a[2], a[3] * kDegree, a[4] * kDegree);
        if (OptionNumber(st, "pie", 0) != 0) cairo_close_path(cr_);
        return PaintPath(st);
    }

    bool Path(const Statement& st) {
        if (!Need(st, 1)) return false;
        // The first argument is SVG path data; AppendSvgPath is given error_ for its message.
        if (!AppendSvgPath(cr_, st.args[0], error_)) return false;
        return PaintPath(st);
    }

    // text x y w h "…" [size= font= bold= fill= outline= olw= align=l|c|r squeeze=1 loose=1]: fitted to the
    // box.
    bool Text(const Statement& st) {
        double box[4];
        // The text is argument 5, quoted when it contains blanks. The defaults are: size equal to
        // the box height, bold, a 1.5 px outline in a dark colour, white fill, tight spacing
        // unless loose=1, and centred.
        if (!Numbers(st, 0, 4, box) || !Need(st, 5)) return false;
        TextStyle style;
        style.font_family = st.options.count("font") ? st.options.at("font") : kLabelFont;
        style.size_px = OptionNumber(st, "size", box[3]);
        style.bold = OptionNumber(st, "bold", 1) != 0;
        style.outline_px = OptionNumber(st, "olw", 1.5);
        style.tight = OptionNumber(st, "loose", 0) == 0;
        Rgba fill{1, 1, 1, 1}, outline{0.16, 0.1, 0.22, 1};
        if (st.options.count("fill") && !Colour(st.options.at("fill"), fill)) return false;
        if (st.options.count("outline") && !Colour(st.options.at("outline"), outline)) return false;
        // Catches bad numbers that OptionNumber replaced with their fallbacks.
        if (!error_.empty()) return false;
        style.fill_rgba[0] = fill.r;
        style.fill_rgba[1] = fill.g;
        style.fill_rgba[2] = fill.b;
        style.fill_rgba[3] = fill.a;
        style.outline_rgba[0] = outline.r;
        style.outline_rgba[1] = outline.g;
        style.outline_rgba[2] = outline.b;
        style.outline_rgba[3] = outline.a;
        DrawTextInBox(st.args[4], style, box, st.options.count("align") ? st.options.at("align") : "c",
                      OptionNumber(st, "squeeze", 0) != 0);
        return true;
    }

    // Shrinks the text until it fits; with `squeeze` it is first narrowed (down to 60 %), as a condensed
    // face would be, so that short names keep their height.
    void DrawTextInBox(const std::string& text, TextStyle style, const double* box, const std::string& align,
                       bool squeeze) {
        TextExtent extent = MeasureText(text, style);
        double narrow = 1;
        // narrow is fixed once, from the first measurement, and is never below 0.6. With a box 100
        // wide, text 125 wide gives 0.8 and fits without shrinking; text 200 wide gives 0.6, which
        // is still 120 wide, so the size then drops.
        if (squeeze && extent.width > box[2]) narrow = std::max(0.6, box[2] / extent.width);
        // Shrinks in steps of 0.25 px and stops at 5 px even if the text still overflows.
        while ((extent.width * narrow > box[2] || extent.height > box[3]) && style.size_px > 5) {
            style.size_px -= 0.25;
            extent = MeasureText(text, style);
        }
        double width = extent.width * narrow;
        // Horizontally centred unless align says otherwise; vertically always centred.
        double x = box[0] + (box[2] - width) / 2;
        if (align == "l") x = box[0];
        if (align == "r") x = box[0] + box[2] - width;
        double y = box[1] + (box[3] - extent.height) / 2;
        if (narrow == 1) {
            DrawText(cr_, x, y, text, style);
            return;
        }
        // Narrowed text is drawn unscaled off-screen and then squeezed: the layout, made under a squeezing
        // transform, would keep its advances too wide.
        int w = static_cast<int>(std::ceil(extent.width)) + 2,
            h = static_cast<int>(std::ceil(extent.height)) + 2;
        SurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        cairo_t* scratch_cr = cairo_create(scratch.get());
        // The scratch picture has a 1 px margin on every side; painting it at -1,-1 puts the
        // text's origin back at x, y.
        DrawText(scratch_cr, 1, 1, text, style);
        cairo_destroy(scratch_cr);
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, narrow, 1);
        cairo_set_source_surface(cr_, scratch.get(), -1, -1);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    std::string root_;
    Edition edition_;
    Sheet& sheet_;
    // The context that all drawing goes through; Plane points it at a plane for the length of its
    // body.
    cairo_t* cr_ = nullptr;
    std::deque<std::vector<ScriptNode>> files_;  // parsed sources stay alive: macros point into them
    // The bottom entry is the global scope; macro calls and loop passes push and pop scopes above
    // it.
    std::vector<ScriptScope> scopes_;
    std::map<std::string, Macro> macros_;
    std::map<std::string, Rgba> colours_;
    // Named off-screen pictures made by `plane` and read by `blur` and `channels`.
    std::map<std::string, SurfacePtr> planes_;
    std::string error_;
};

}  // namespace

bool RenderSheet(const std::string& assets_root, const std::string& source_path, Edition edition,
                 Sheet& sheet, std::string& error) {
    // The sheet is named after the source file, without its directory or extension.
    sheet.name = std::filesystem::path(source_path).stem().string();
    Runner runner(assets_root, edition, sheet);
    if (!runner.RunFile(source_path)) {
        error = runner.error();
        return false;
    }
    // A source that runs without error but never reaches `canvas` produces no picture.
    if (!sheet.canvas) {
        error = source_path + ": no `canvas`";
        return false;
    }
    // Flushed so the pixel data is complete for whatever writes the outputs.
    cairo_surface_flush(sheet.canvas.get());
    return true;
}

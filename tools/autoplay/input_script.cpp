/*
 * Turns the autoplay script text into events keyed by frame, and later feeds one frame's events
 * into the game. ParseInputScript reads the text once, line by line. It fills by_frame, the seeds
 * and the pads_used and timer_ticks flags of an InputScript. The run then calls ApplyScriptFrame
 * with each frame number, which passes that frame's events to the scripted keys, pads, mouse and
 * player buttons, or posts them to the window's queue. Mouse events share one mouse state kept
 * between calls, so a move keeps the buttons held and a button change keeps the last position.
 */
#include "tools/autoplay/input_script.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "game/input/scripted_buttons.h"
#include "game/modes/timer_ticks.h"
#include "game/platform/window.h"

namespace {

bool KeyByName(const std::string& name, Key& key) {
    // The table is built once, on the first call. Letters, digits and F1..F15 are added by offset
    // from Key::A, Key::D0 and Key::F1, so each of those runs is taken as consecutive values of
    // Key.
    static const std::map<std::string, Key> kNames = [] {
        std::map<std::string, Key> names{
            {"SPACE", Key::Space},       {"RETURN", Key::Return},       {"UP", Key::Up},
            {"DOWN", Key::Down},         {"LEFT", Key::Left},           {"RIGHT", Key::Right},
            {"PGUP", Key::PageUp},       {"PGDN", Key::PageDown},       {"LALT", Key::LeftAlt},
            {"LCTRL", Key::LeftCtrl},    {"LSHIFT", Key::LeftShift},    {"LBRACKET", Key::LeftBracket},
            {"RALT", Key::RightAlt},     {"RCTRL", Key::RightCtrl},     {"RSHIFT", Key::RightShift},
            {"RBRACKET", Key::RightBracket},
        };
        for (int i = 0; i < 26; ++i) {
            names[std::string(1, static_cast<char>('A' + i))] = static_cast<Key>(static_cast<int>(Key::A) + i);
        }
        for (int i = 0; i < 10; ++i) {
            names[std::string(1, static_cast<char>('0' + i))] = static_cast<Key>(static_cast<int>(Key::D0) + i);
        }
        // i from 0 to 14 gives the names "F1" to "F15".
        for (int i = 0; i < 15; ++i) {
            std::string function_key = "F";
            function_key += std::to_string(i + 1);
            names[function_key] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        }
        return names;
    }();
    const auto found = kNames.find(name);
    if (found == kNames.end()) return false;
    key = found->second;
    return true;
}

bool UpOrDown(const std::string& word, int& value) {
    if (word != "down" && word != "up") return false;
    // "down" gives 1 and "up" gives 0; any other word fails, and the whole line is rejected.
    value = word == "down" ? 1 : 0;
    return true;
}

// One line's events (a press is two: down now, up a frame later).
bool ParseLine(const std::string& line, InputScript& script) {
    std::istringstream in(line);
    int frame = -1;
    std::string verb;
    // A press lets go in the frame after, so the last frame a number can hold is not a frame of its own.
    if (!(in >> frame >> verb) || frame < 0 || frame == std::numeric_limits<int>::max()) return false;
    // Events are gathered here and only added to the script once the whole line has been read. A
    // line that fails later, for example on a trailing word, adds nothing.
    std::vector<std::pair<int, ScriptEvent>> events;
    std::optional<uint32_t> seed;
    if (verb == "down" || verb == "up" || verb == "press") {
        std::string name;
        if (!(in >> name)) return false;
        ScriptEvent event{ScriptEvent::Kind::KeyDown};
        if (name == "ESCAPE") {
            // Escape reaches the game as the window's key-down, not through the key table.
            if (verb == "up") return true;
            event.kind = ScriptEvent::Kind::Escape;
            events.emplace_back(frame, event);
        } else {
            if (!KeyByName(name, event.key)) return false;
            if (verb == "up") event.kind = ScriptEvent::Kind::KeyUp;
            events.emplace_back(frame, event);
            if (verb == "press") {
                event.kind = ScriptEvent::Kind::KeyUp;
                // For example, "10 press A" gives KeyDown A at frame 10 and KeyUp A at frame 11.
                events.emplace_back(frame + 1, event);
            }
        }
    } else if (verb == "pad") {
        ScriptEvent event{ScriptEvent::Kind::PadAxis};
        std::string what;
        // The pad number must lie in 0..kMaxPads-1, and axis values must lie in -100..100.
        if (!(in >> event.pad >> what) || event.pad < 0 || event.pad >= kMaxPads) return false;
        if (what == "axis") {
            std::string axis;
            if (!(in >> axis >> event.value) || (axis != "x" && axis != "y")) return false;
            if (event.value < -100 || event.value > 100) return false;
            event.index = axis == "x" ? 0 : 1;
        } else if (what == "button") {
            std::string state;
            event.kind = ScriptEvent::Kind::PadButton;
            if (!(in >> event.index >> state) || event.index < 0 || event.index >= kPadButtons) return false;
            if (!UpOrDown(state, event.value)) return false;
        } else {
            return false;
        }
        // pads_used grows to the highest pad named plus one: a line naming pad 2 makes it at least
        // 3.
        if (event.pad + 1 > script.pads_used) script.pads_used = event.pad + 1;
        events.emplace_back(frame, event);
    } else if (verb == "player") {
        ScriptEvent event{ScriptEvent::Kind::PlayerButton};
        std::string button, state;
        if (!(in >> event.pad >> button >> state) || event.pad < 0 || event.pad >= kPlayers) return false;
        const auto* const names_end = std::end(kButtonNames);
        // The button's index is the position of its name in kButtonNames.
        const auto* const name = std::find(std::begin(kButtonNames), names_end, button);
        if (name == names_end || !UpOrDown(state, event.value)) return false;
        event.index = static_cast<int>(name - std::begin(kButtonNames));
        events.emplace_back(frame, event);
    } else if (verb == "timer") {
        std::string name;
        if (!(in >> name)) return false;
        ScriptEvent event{ScriptEvent::Kind::TimerTick};
        const auto* const timer = std::find_if(std::begin(kNamedTimers), std::end(kNamedTimers),
                                               [&](const NamedTimer& named) { return name == named.name; });
        if (timer == std::end(kNamedTimers)) return false;
        event.index = timer->id;
        // Any single timer line sets this flag for the whole script.
        script.timer_ticks = true;
        events.emplace_back(frame, event);
    } else if (verb == "seed") {
        long long seconds = -1;
        // The value is read as a long long, so that values up to 0xFFFFFFFF fit and negatives can
        // be turned away before the cast.
        if (!(in >> seconds) || seconds < 0 || seconds > 0xFFFFFFFFLL) return false;
        seed = static_cast<uint32_t>(seconds);
    } else if (verb == "mouse") {
        std::string first;
        if (!(in >> first)) return false;
        ScriptEvent event{ScriptEvent::Kind::MouseMove};
        if (first == "left" || first == "right") {
            std::string state;
            event.kind = ScriptEvent::Kind::MouseButton;
            event.index = first == "left" ? 0 : 1;
            if (!(in >> state) || !UpOrDown(state, event.value)) return false;
        } else {
            std::istringstream number(first);
            // The first word must be a whole integer: "12x" fails because the stream does not
            // reach its end. The y value is then read into value2.
            if (!(number >> event.value) || !number.eof() || !(in >> event.value2)) return false;
        }
        events.emplace_back(frame, event);
    } else {
        return false;
    }
    std::string extra;
    // Any word left over makes the line bad.
    if (in >> extra) return false;
    for (const auto& [at, event] : events) script.by_frame[at].push_back(event);
    // The seed is stored under the line's frame. A later seed line for the same frame overwrites
    // it, while events for a frame keep their file order.
    if (seed) script.seeds[frame] = *seed;
    return true;
}

// Persists across frames so that move and button events can update one shared state.
MouseState g_mouse_state;

}  // namespace

bool ParseInputScript(const std::string& text, InputScript& script, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    // The count includes blank and '#' lines, so the number in the error matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        // Skips lines that hold only spaces, tabs or '\r', and lines whose first other character
        // is '#'.
        if (first == std::string::npos || line[first] == '#') continue;
        // Parsing stops at the first bad line. Events from the lines before it stay in the script.
        if (!ParseLine(line, script)) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    return true;
}

void ApplyScriptFrame(const InputScript& script, int frame) {
    // A frame with no events does nothing.
    const auto found = script.by_frame.find(frame);
    if (found == script.by_frame.end()) return;
    // Events run in the order they were added, which is file order within a frame.
    for (const ScriptEvent& event : found->second) {
        switch (event.kind) {
            case ScriptEvent::Kind::KeyDown: SetScriptedKey(event.key, true); break;
            case ScriptEvent::Kind::KeyUp: SetScriptedKey(event.key, false); break;
            case ScriptEvent::Kind::Escape:
                PostWindowMessage(WindowMessage{WindowMessageKind::KeyDown, kWindowKeyEscape});
                break;
            case ScriptEvent::Kind::PadAxis: SetVirtualPadAxis(event.pad, event.index, event.value); break;
            case ScriptEvent::Kind::PadButton: SetVirtualPadButton(event.pad, event.index, event.value != 0); break;
            case ScriptEvent::Kind::MouseMove:
                g_mouse_state.x = event.value;
                g_mouse_state.y = event.value2;
                SetScriptedMouse(g_mouse_state);
                break;
            case ScriptEvent::Kind::MouseButton:
                (event.index == 0 ? g_mouse_state.left : g_mouse_state.right) = event.value != 0;
                SetScriptedMouse(g_mouse_state);
                break;
            case ScriptEvent::Kind::PlayerButton: SetScriptedButton(event.pad, event.index, event.value != 0); break;
            case ScriptEvent::Kind::TimerTick:
                PostWindowMessage(WindowMessage{WindowMessageKind::Timer, event.index});
                break;
        }
    }
}

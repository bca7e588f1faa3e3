#pragma once
// The autoplay input script: one event a line, "FRAME down|up|press KEY", "FRAME pad P axis x|y VALUE",
// "FRAME pad P button B down|up", "FRAME mouse X Y", "FRAME mouse left|right down|up". Blank lines and
// lines starting with '#' are skipped.

#include <map>
#include <string>
#include <vector>

#include "game/platform/input_devices.h"

struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, Escape, PadAxis, PadButton, MouseMove, MouseButton };
    Kind kind;
    Key key = Key::Space;
    int pad = 0;
    int index = 0;  // axis 0 x / 1 y, pad button, mouse button 0 left / 1 right
    int value = 0;  // axis value, 1 down / 0 up, mouse x
    int value2 = 0;  // mouse y
};

struct InputScript {
    std::map<int, std::vector<ScriptEvent>> by_frame;
    int pads_used = 0;  // highest pad number named, plus one
};

// Reads the script. On a bad line returns false with `error` naming the line.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);

// Applies the events of one frame to the scripted devices and the window's queue.
void ApplyScriptFrame(const InputScript& script, int frame);

#pragma once
// The autoplay input script: one event a line, "FRAME down|up|press KEY", "FRAME pad P axis x|y VALUE",
// "FRAME pad P button B down|up", "FRAME mouse X Y", "FRAME mouse left|right down|up", and as a recorded
// game writes them "FRAME player P BUTTON down|up" (a player's button, whatever device held it),
// "FRAME timer second|tenth" (a window timer's tick) and "FRAME seed S" (the seconds restarts seed the
// random source with from then on). Blank lines and lines starting with '#' are skipped.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/platform/input_devices.h"

struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, Escape, PadAxis, PadButton, MouseMove, MouseButton, PlayerButton, TimerTick };
    Kind kind;
    Key key = Key::Space;
    int pad = 0;    // pad, or player
    int index = 0;  // axis 0 x / 1 y, pad button, mouse button 0 left / 1 right, player's button, timer id
    int value = 0;  // axis value, 1 down / 0 up, mouse x
    int value2 = 0;  // mouse y
};

struct InputScript {
    std::map<int, std::vector<ScriptEvent>> by_frame;
    int pads_used = 0;  // highest pad number named, plus one
    // The seconds restarts seed the random source with, from a frame on.
    std::map<int, uint32_t> seeds;
    // True when the script gives the window timers' ticks: the clock's own are then not wanted.
    bool timer_ticks = false;
};

// Reads the script. On a bad line returns false with `error` naming the line.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);

// Applies the events of one frame to the scripted devices and the window's queue.
void ApplyScriptFrame(const InputScript& script, int frame);

#pragma once
// The choices a player keeps from one start to the next: the language, the key bindings, the window's
// scale and the network game, in settings.conf of the game's settings folder. One choice a line:
//   language ja|en                 the language the game and its dialog speak
//   scale N                        the window shows the frame N times over (1 to 16)
//   key PLAYER BUTTON KEY [KEY]    PLAYER 1 to 4; BUTTON confirm, raise, lower, down, left, right or up;
//                                  KEY a key's name (SPACE, RETURN, UP, A, F1, …)
//   network none|host|join         play at this machine alone, host a network game or join one
//   network_port N                 the port hosted on or joined (1 to 65535)
//   network_address ADDRESS        the host joined: a host name or an IPv4 address
// and # begins a comment. The file is written by the settings dialog; a line that cannot be taken is
// passed over with a warning, and a button the file does not bind keeps its default keys where they
// are free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/language.h"
#include "game/input/key_bindings.h"
#include "game/net/network_choice.h"

struct SavedSettings {
    KeyBindings keys = DefaultKeyBindings();
    int scale = 1;
    Language language = Language::Japanese;
    // The network game the dialog shows; the game plays it only when started from the dialog.
    NetworkChoice network;

    bool operator==(const SavedSettings& other) const;
};

inline constexpr int kLargestSavedScale = 16;

// The names of the buttons in the file: "confirm", "raise", …
const char* ButtonName(int button);

// An address to join as the file and the dialog take it: a host name or an IPv4 address, without a port.
bool IsHostAddress(std::string_view text);

std::string SettingsText(const SavedSettings& settings);
// Reads what it can; every line passed over adds a warning ("line N: why").
SavedSettings ReadSettingsText(std::string_view text, std::vector<std::string>& warnings);

// The file's path; empty when there is no settings folder.
std::string SettingsFilePath();

// The saved settings, or the defaults where there are none. Warnings go to the error stream.
SavedSettings LoadSettings();
// False when the file could not be written.
bool SaveSettings(const SavedSettings& settings);

// The language the command line chose for this run; without it the settings file's is taken.
extern std::optional<Language> g_command_line_language;

// Takes the saved settings for this run: the key bindings every restart of the game sets, and the
// language (g_language) unless the command line chose one. Returns the settings taken.
SavedSettings UseSavedSettings();

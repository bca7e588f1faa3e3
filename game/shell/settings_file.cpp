/*
 * Turns SavedSettings into text of one choice a line and back, and loads and saves that text in
 * the user's config folder. SettingsText writes a key line for every player and button.
 * ReadSettingsText cuts each line at '#', splits it into words and hands it, by its first word, to
 * a reader that either changes the settings or returns a problem; problems become numbered
 * warnings. Key lines are laid onto emptied bindings and noted in a bound table, and after the
 * last line the defaults are offered to each button the file never bound. UseSavedSettings loads
 * the file, then applies its keys and its language for the run.
 */
#include "game/shell/settings_file.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "game/input/input.h"
#include "game/input/key_slots.h"
#include "game/platform/replaced_file.h"
#include "game/platform/user_folders.h"

namespace {

// The index of each name is the button number in KeyBindings; ButtonNamed, TakeKeyLine and
// SettingsText all rely on this order, so reordering it changes which button a saved line binds.
constexpr const char* kButtonNames[kButtons] = {"confirm", "raise", "lower", "down", "left", "right", "up"};
// The size limit LoadSettings passes to ReadRegularFile; any result other than kRead gives the
// defaults.
constexpr size_t kLargestFile = 64 * 1024;

// A whole number from `lowest` to `highest`, nothing before or after it; `number` is left alone otherwise.
bool ReadNumber(std::string_view text, int lowest, int highest, int& number) {
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading spaces or '+', and stopping early fails the check: "3x" stops at
    // 'x' and is refused, while "17" parses but is refused by a range of 1 to 16.
    if (error != std::errc{} || stop != end || value < lowest || value > highest) return false;
    number = value;
    return true;
}

// -1 for an unknown name, which TakeKeyLine reports as a warning.
int ButtonNamed(std::string_view name) {
    for (int button = 0; button < kButtons; ++button) {
        if (name == kButtonNames[button]) return button;
    }
    return -1;
}

// Splits on spaces, tabs and carriage returns, so CRLF files read like LF ones; a blank line gives
// no words. For example, "key 1  up" gives three words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t begin = line.find_first_not_of(" \t\r", at);
        if (begin == std::string_view::npos) break;
        // find_first_of returns npos for the last word; min turns that into the line's end.
        const size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
        words.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// "key PLAYER BUTTON KEY [KEY]" onto `keys`; the button is marked as bound by the file.
std::string TakeKeyLine(const std::vector<std::string_view>& words, KeyBindings& keys,
                        bool (&bound)[kPlayers][kButtons]) {
    int player = 0;
    if (words.size() < 4 || words.size() > 3 + kKeysPerButton) return "wants: key PLAYER BUTTON KEY [KEY]";
    if (!ReadNumber(words[1], 1, kPlayers, player)) return "no player \"" + std::string(words[1]) + "\"";
    const int button = ButtonNamed(words[2]);
    if (button < 0) return "no button \"" + std::string(words[2]) + "\"";
    // Slots a line does not name stay kNoKey, so a line with one KEY also empties that button's
    // later slots.
    int32_t slots[kKeysPerButton] = {kNoKey, kNoKey};
    for (size_t k = 3; k < words.size(); ++k) {
        const KeySlot* slot = FindKeySlotNamed(words[k]);
        if (slot == nullptr) return "no key \"" + std::string(words[k]) + "\"";
        slots[k - 3] = slot->slot;
    }
    const PlayerButtonRef target{player - 1, button};
    // Binds on a copy, so a clash on a later key discards the earlier ones too: the whole line is
    // taken or none of it.
    KeyBindings changed = keys;
    for (int which = 0; which < kKeysPerButton; ++which) {
        PlayerButtonRef clash;
        if (!BindKey(changed, target, which, slots[which], clash)) {
            return std::string(FindKeySlot(slots[which])->name) + " already belongs to player " +
                   std::to_string(clash.player + 1) + "'s " + kButtonNames[clash.button];
        }
    }
    keys = changed;
    // Marked only after success, so a refused line leaves the button to the defaults.
    bound[target.player][target.button] = true;
    return {};
}

constexpr const char* kNetworkRoleNames[] = {"none", "host", "join"};

// The role's integer value indexes kNetworkRoleNames, so the roles must keep the order none, host,
// join; SettingsText indexes the same way.
std::optional<NetworkRole> NetworkRoleNamed(std::string_view name) {
    for (const NetworkRole role : {NetworkRole::None, NetworkRole::Host, NetworkRole::Join}) {
        if (name == kNetworkRoleNames[static_cast<int>(role)]) return role;
    }
    return std::nullopt;
}

// Fits IsHostAddress to TakeValue, which wants a reader returning an optional.
std::optional<std::string> HostAddress(std::string_view text) {
    return IsHostAddress(text) ? std::optional<std::string>(text) : std::nullopt;
}

// "NAME VALUE" onto `field`, the value read by `read` (nothing when it is not one); the problem otherwise.
template <typename Field, typename Read>
std::string TakeValue(const std::vector<std::string_view>& words, Read read, Field& field,
                      const char* wants) {
    // A missing or extra word is reported like an unreadable value; on failure `field` is
    // untouched, so a value from an earlier line of the same name stays.
    const auto value = words.size() == 2 ? read(words[1]) : std::nullopt;
    if (!value) return std::string(words[0]) + " wants " + wants;
    field = *value;
    return {};
}

}  // namespace

bool SavedSettings::operator==(const SavedSettings& other) const {
    // NetworkChoice has no comparison of its own.
    const auto fields = [](const SavedSettings& settings) {
        return std::tie(settings.keys, settings.scale, settings.language, settings.network.role,
                        settings.network.port, settings.network.address);
    };
    return fields(*this) == fields(other);
}

bool IsHostAddress(std::string_view text) {
    const std::optional<NetworkChoice> target = ParseJoinTarget(text);
    // Text that ParseJoinTarget reads but whose address is not the whole text, such as text
    // carrying more than the address, is refused.
    return target && target->address == text;
}

const char* ButtonName(int button) {
    // An empty name for a button number out of range.
    return button >= 0 && button < kButtons ? kButtonNames[button] : "";
}

std::string SettingsText(const SavedSettings& settings) {
    std::string text = "# ころころタウン: written by korokoro-settings\n";
    text += std::string("language ") + LanguageCode(settings.language) + "\n";
    text += "scale " + std::to_string(settings.scale) + "\n";
    for (int player = 0; player < kPlayers; ++player) {
        for (int button = 0; button < kButtons; ++button) {
            text += "key " + std::to_string(player + 1) + " " + kButtonNames[button];
            for (const int32_t slot : settings.keys.key_slots[player][button]) {
                // A button with no keys is still written, as "key 1 confirm" with no key names.
                // That is three words, which TakeKeyLine refuses, so on reading the button is left
                // unbound and gets its defaults back.
                if (const KeySlot* key = FindKeySlot(slot)) text += std::string(" ") + key->name;
            }
            text += "\n";
        }
    }
    text += std::string("network ") + kNetworkRoleNames[static_cast<int>(settings.network.role)] + "\n";
    text += "network_port " + std::to_string(settings.network.port) + "\n";
    // An empty address is left out, and reading then leaves the default address.
    if (!settings.network.address.empty()) text += "network_address " + settings.network.address + "\n";
    return text;
}

SavedSettings ReadSettingsText(std::string_view text, std::vector<std::string>& warnings) {
    SavedSettings settings;
    // The file's bindings are laid onto empty ones, so that it may swap keys between buttons; the buttons it
    // leaves out take their defaults afterwards.
    for (auto& player : settings.keys.key_slots) {
        for (auto& button : player) {
            for (int32_t& slot : button) slot = kNoKey;
        }
    }
    bool bound[kPlayers][kButtons] = {};
    int line_number = 0;
    size_t at = 0;
    while (at < text.size()) {
        // min covers a last line without a newline; at then passes the text's end and the loop
        // stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        // Everything from '#' on is dropped, so no value can contain '#'.
        const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
        if (words.empty()) continue;
        std::string problem;
        if (words[0] == "language") {
            problem = TakeValue(words, LanguageFromCode, settings.language, "ja or en");
        } else if (words[0] == "scale") {
            // ReadNumber writes settings.scale only on success, so a bad line keeps the previous
            // scale. The message's 16 must match kLargestSavedScale.
            if (words.size() != 2 || !ReadNumber(words[1], 1, kLargestSavedScale, settings.scale)) {
                problem = "scale wants a whole number from 1 to 16";
            }
        } else if (words[0] == "network") {
            problem = TakeValue(words, NetworkRoleNamed, settings.network.role, "none, host or join");
        } else if (words[0] == "network_port") {
            problem = TakeValue(words, ParseNetworkPort, settings.network.port, "a port from 1 to 65535");
        } else if (words[0] == "network_address") {
            problem =
                TakeValue(words, HostAddress, settings.network.address, "a host name or an IPv4 address");
        } else if (words[0] == "key") {
            problem = TakeKeyLine(words, settings.keys, bound);
        } else {
            problem = "unknown setting \"" + std::string(words[0]) + "\"";
        }
        if (!problem.empty()) warnings.push_back("line " + std::to_string(line_number) + ": " + problem);
    }
    // Only buttons that no accepted line bound get defaults. BindKey's result is ignored, so a
    // default it refuses, for example one the file gave to another button, leaves that slot empty.
    const KeyBindings defaults = DefaultKeyBindings();
    for (int player = 0; player < kPlayers; ++player) {
        for (int button = 0; button < kButtons; ++button) {
            if (bound[player][button]) continue;
            for (int which = 0; which < kKeysPerButton; ++which) {
                PlayerButtonRef clash;
                BindKey(settings.keys, {player, button}, which, defaults.key_slots[player][button][which],
                        clash);
            }
        }
    }
    return settings;
}

std::string SettingsFilePath() {
    const std::filesystem::path folder = UserConfigFolder();
    // settings.conf in a korokoro folder under the config folder; empty when there is no config
    // folder.
    return folder.empty() ? std::string() : (folder / "korokoro" / "settings.conf").string();
}

SavedSettings LoadSettings() {
    const std::string path = SettingsFilePath();
    std::vector<uint8_t> bytes;
    if (path.empty() || ReadRegularFile(path, kLargestFile, bytes) != RegularFileRead::kRead) return {};
    std::vector<std::string> warnings;
    const SavedSettings settings = ReadSettingsText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), warnings);
    // Each warning is prefixed with the path; the settings read are used regardless.
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "korokoro: %s: %s\n", path.c_str(), warning.c_str());
    return settings;
}

bool SaveSettings(const SavedSettings& settings) {
    const std::string path = SettingsFilePath();
    if (path.empty()) return false;
    std::error_code error;
    // The folder may already exist; the error is not checked, and the result comes from
    // ReplaceFileDurably alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string text = SettingsText(settings);
    return ReplaceFileDurably(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::optional<Language> g_command_line_language;

SavedSettings UseSavedSettings() {
    SavedSettings saved = LoadSettings();
    ChooseKeyBindings(saved.keys);
    // The command line's language, when set, wins over the file's.
    g_language = g_command_line_language.value_or(saved.language);
    return saved;
}

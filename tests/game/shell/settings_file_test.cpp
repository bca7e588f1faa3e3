/*
 * Tests the settings text format and its file. Writing then reading gives back the same
 * SavedSettings with no warnings. Bad lines are skipped with a warning naming their 1-based line
 * number, while good lines still apply. Key lines are laid onto empty bindings before the defaults
 * fill whatever keys are still free. Other cases cover the language and network entries, where the
 * file lives under XDG_CONFIG_HOME or HOME, and how UseSavedSettings ranks the command-line
 * language above the file's; tests that change the environment or globals put them back at the
 * end.
 */
#include "game/shell/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/input/key_slots.h"

namespace {

// Turns a key name into the slot number the bindings store, so expectations can name keys as the
// file text does.
int32_t Slot(const char* name) {
    return FindKeySlotNamed(name)->slot;
}

// Builds settings that differ from the defaults in scale and in several bindings, for round trips;
// each BindKey must succeed or the test fails.
SavedSettings Rebound() {
    SavedSettings settings;
    settings.scale = 3;
    PlayerButtonRef clash;
    // Player 1 and 2 swap their confirm keys by way of a free one; player 0 loses Return; player 3 moves
    // with I J K L.
    EXPECT_TRUE(BindKey(settings.keys, {1, kConfirm}, 0, Slot("G"), clash));
    // Index 1 has already moved to G, so A is free when index 2 takes it, and index 2's V is then
    // free for index 1 on the next line; binding each straight to the other's key would ask for a
    // key still held.
    EXPECT_TRUE(BindKey(settings.keys, {2, kConfirm}, 0, Slot("A"), clash));
    EXPECT_TRUE(BindKey(settings.keys, {1, kConfirm}, 0, Slot("V"), clash));
    // Slot 1 of index 0's confirm is emptied first so Return is free for index 3 on the next line.
    EXPECT_TRUE(BindKey(settings.keys, {0, kConfirm}, 1, kNoKey, clash));
    EXPECT_TRUE(BindKey(settings.keys, {3, kConfirm}, 0, Slot("RETURN"), clash));
    EXPECT_TRUE(BindKey(settings.keys, {3, kUp}, 0, Slot("I"), clash));
    EXPECT_TRUE(BindKey(settings.keys, {3, kLeft}, 0, Slot("J"), clash));
    EXPECT_TRUE(BindKey(settings.keys, {3, kDown}, 0, Slot("U"), clash));
    EXPECT_TRUE(BindKey(settings.keys, {3, kRight}, 0, Slot("L"), clash));
    return settings;
}

TEST(SettingsFile, WhatIsWrittenIsReadBackWithoutAWarning) {
    // Both the defaults and the rebound settings must survive a write and a read unchanged, with
    // no warning.
    for (const SavedSettings& settings : {SavedSettings{}, Rebound()}) {
        std::vector<std::string> warnings;
        const std::string text = SettingsText(settings);
        EXPECT_EQ(ReadSettingsText(text, warnings), settings) << text;
        EXPECT_TRUE(warnings.empty()) << text;
    }
    // Player numbers in the text are one more than the index: index 3's left is written as key 4
    // left J. The leading newline in each needle shows the line is not the first in the text.
    const std::string text = SettingsText(Rebound());
    EXPECT_NE(text.find("\nscale 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey 1 confirm SPACE\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey 2 confirm V\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey 4 left J\n"), std::string::npos) << text;
}

TEST(SettingsFile, BadLinesArePassedOverWithAWarningAndTheRestIsTaken) {
    const std::string text =
        "# hand-edited\n"
        "scale 0\n"
        "scale 2  # a comment after a setting\n"
        "scale two\n"
        "key 5 confirm A\n"
        "key 1 jump A\n"
        "key 1 confirm NOPE\n"
        "key 1 confirm\n"
        "key 2 left H H H\n"
        "volume 11\n"
        "key 2 confirm G\n"
        "key 3 confirm G\n"  // player 2 already has it
        "key 4 up UP\n"      // shared with everyone's up, as by default
        "\x01\xff\xfe garbage\n"
        "key 1 left J\r\n"
        "key 2 right";  // no line end at the end of the file
    std::vector<std::string> warnings;
    const SavedSettings settings = ReadSettingsText(text, warnings);
    const std::vector<std::string> expected_lines = {
        "line 2:", "line 4:",  "line 5:",  "line 6:",  "line 7:", "line 8:",
        "line 9:", "line 10:", "line 12:", "line 14:", "line 16:"};
    // Warnings come in line order, one per bad line; rfind at position 0 checks that each one
    // starts with its line prefix.
    ASSERT_EQ(warnings.size(), expected_lines.size());
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(warnings[i].rfind(expected_lines[i], 0), 0u) << warnings[i];
    }
    EXPECT_NE(warnings[8].find("G already belongs to player 2's confirm"), std::string::npos) << warnings[8];
    EXPECT_EQ(settings.scale, 2);
    EXPECT_EQ(settings.keys.key_slots[1][kConfirm][0], Slot("G"));
    // A key line replaces both slots of the button: J goes in slot 0 and slot 1 is left empty.
    EXPECT_EQ(settings.keys.key_slots[0][kLeft][0], Slot("J"));
    EXPECT_EQ(settings.keys.key_slots[0][kLeft][1], kNoKey);
    // Buttons the file does not bind keep their defaults: player 2's confirm (V), player 2's right (the
    // arrow).
    EXPECT_EQ(settings.keys.key_slots[2][kConfirm][0], Slot("V"));
    EXPECT_EQ(settings.keys.key_slots[1][kRight][0], Slot("RIGHT"));
}

// The file's lines are laid onto empty bindings, so keys may change hands between buttons; a button left
// out takes its defaults only where they are free.
TEST(SettingsFile, KeysMaySwapAndDefaultsFillOnlyFreeKeys) {
    std::vector<std::string> warnings;
    // Because the lines start from empty bindings, A and SPACE can trade owners without either
    // line clashing.
    const SavedSettings swapped = ReadSettingsText("key 1 confirm A\nkey 2 confirm SPACE\n", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(swapped.keys.key_slots[0][kConfirm][0], Slot("A"));
    EXPECT_EQ(swapped.keys.key_slots[0][kConfirm][1], kNoKey);
    EXPECT_EQ(swapped.keys.key_slots[1][kConfirm][0], Slot("SPACE"));

    // Index 0's confirm defaults to SPACE and Return; once the file gives Return to index 2, only
    // SPACE is still free, so slot 1 stays empty.
    const SavedSettings taken = ReadSettingsText("key 3 confirm RETURN\n", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(taken.keys.key_slots[0][kConfirm][0], Slot("SPACE"));
    EXPECT_EQ(taken.keys.key_slots[0][kConfirm][1], kNoKey) << "Return is player 2's now";
}

TEST(SettingsFile, TheLanguageIsKeptAndALineThatNamesNoneIsPassedOver) {
    struct Case {
        const char* text;
        Language language;
        bool warned;
    };
    // The last good language line wins and values are matched case-sensitively. A bad line keeps
    // the value set before it, as the final case shows with English.
    const Case cases[] = {
        {"", Language::Japanese, false},
        {"language en\n", Language::English, false},
        {"language en\nlanguage ja\n", Language::Japanese, false},
        {"language en  # a comment\n", Language::English, false},
        {"language fr\n", Language::Japanese, true},
        {"language EN\n", Language::Japanese, true},
        {"language\n", Language::Japanese, true},
        {"language en ja\n", Language::Japanese, true},
        {"language en\nlanguage english\n", Language::English, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        EXPECT_EQ(ReadSettingsText(c.text, warnings).language, c.language);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find("line "), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(": language wants ja or en"), std::string::npos) << warnings[0];
        }
    }
    // A non-default language must be written as language en and read back along with the rest of
    // the rebound settings.
    SavedSettings english = Rebound();
    english.language = Language::English;
    const std::string text = SettingsText(english);
    EXPECT_NE(text.find("\nlanguage en\n"), std::string::npos) << text;
    EXPECT_NE(SettingsText(SavedSettings{}).find("\nlanguage ja\n"), std::string::npos);
    std::vector<std::string> warnings;
    EXPECT_EQ(ReadSettingsText(text, warnings), english);
    EXPECT_TRUE(warnings.empty());
}

TEST(SettingsFile, TheNetworkGameIsKeptAndBadValuesArePassedOver) {
    SavedSettings joining = Rebound();
    joining.network = {NetworkRole::Join, "town-host.lan", 5000};
    SavedSettings hosting;
    // 65535 is the highest port accepted; the cases below show 65536 is refused.
    hosting.network = {NetworkRole::Host, "192.168.0.2", 65535};
    for (const SavedSettings& settings : {joining, hosting}) {
        std::vector<std::string> warnings;
        const std::string text = SettingsText(settings);
        EXPECT_EQ(ReadSettingsText(text, warnings), settings) << text;
        EXPECT_TRUE(warnings.empty()) << text;
    }
    const std::string text = SettingsText(joining);
    // The network lines are written in the order role, port, address.
    EXPECT_NE(text.find("\nnetwork join\nnetwork_port 5000\nnetwork_address town-host.lan\n"),
              std::string::npos)
        << text;
    // The defaults are no network and port 41903.
    EXPECT_NE(SettingsText(SavedSettings{}).find("\nnetwork none\nnetwork_port 41903\n"), std::string::npos);

    struct Case {
        const char* line;
        const char* warning;
    };
    const Case cases[] = {
        {"network both", "network wants none, host or join"},
        {"network", "network wants none, host or join"},
        {"network host join", "network wants none, host or join"},
        {"network HOST", "network wants none, host or join"},
        {"network_port 0", "network_port wants a port from 1 to 65535"},
        {"network_port 65536", "network_port wants a port from 1 to 65535"},
        {"network_port http", "network_port wants a port from 1 to 65535"},
        {"network_port", "network_port wants a port from 1 to 65535"},
        {"network_address", "network_address wants a host name or an IPv4 address"},
        {"network_address host:5000", "network_address wants a host name or an IPv4 address"},
        {"network_address two words", "network_address wants a host name or an IPv4 address"},
        {"network_address a/b", "network_address wants a host name or an IPv4 address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line comes after good ones, which it leaves as they were.
        std::vector<std::string> warnings;
        const SavedSettings read = ReadSettingsText(
            "network host\nnetwork_port 2000\nnetwork_address 10.0.0.1\n" + std::string(c.line) + "\n",
            warnings);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning text is exact: the line number, then the message, and nothing else.
        EXPECT_EQ(warnings[0], std::string("line 4: ") + c.warning);
        EXPECT_EQ(read.network.role, NetworkRole::Host);
        EXPECT_EQ(read.network.port, 2000);
        EXPECT_EQ(read.network.address, "10.0.0.1");
    }
}

TEST(SettingsFile, SavedInTheXdgConfigFolderAndLoadedFromIt) {
    // The process id keeps concurrent runs from sharing a folder, and removing the folder first
    // makes the no-file case hold.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("settings_file_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(SettingsFilePath(), (config / "korokoro" / "settings.conf").string());
    EXPECT_EQ(LoadSettings(), SavedSettings{}) << "no file: the defaults";
    ASSERT_TRUE(SaveSettings(Rebound())) << "the folder is made";
    EXPECT_EQ(LoadSettings(), Rebound());

    std::ofstream(config / "korokoro" / "settings.conf") << "scale 99\nkey 1 confirm W\n";
    testing::internal::CaptureStderr();
    const SavedSettings damaged = LoadSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("settings.conf: line 1: scale wants"), std::string::npos) << said;
    EXPECT_EQ(damaged.scale, 1);
    EXPECT_EQ(damaged.keys.key_slots[0][kConfirm][0], Slot("W"));

    // A relative XDG_CONFIG_HOME is passed over for HOME's .config.
    const std::string home = getenv("HOME") != nullptr ? getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsFilePath(), "/home/player/.config/korokoro/settings.conf");
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config);
}

// The run's language: the command line's, else the settings file's, else Japanese.
TEST(SettingsFile, TheCommandLineLanguageWinsOverTheFileWhichWinsOverJapanese) {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("settings_language_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    struct Case {
        const char* file;  // nullptr: no settings file
        std::optional<Language> command_line;
        Language run;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, Language::Japanese},
        {nullptr, Language::English, Language::English},
        {"language en\n", std::nullopt, Language::English},
        {"language en\n", Language::Japanese, Language::Japanese},
        {"language ja\n", Language::English, Language::English},
        {"language xx\nkey 1 confirm W\n", std::nullopt, Language::Japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "(no file)");
        std::filesystem::remove_all(config);
        if (c.file != nullptr) {
            std::filesystem::create_directories(config / "korokoro");
            std::ofstream(config / "korokoro" / "settings.conf") << c.file;
        }
        // g_language starts as the opposite of the expected result, so a pass shows that
        // UseSavedSettings set it rather than leaving it as it was.
        g_language = c.run == Language::English ? Language::Japanese : Language::English;
        g_command_line_language = c.command_line;
        // Capturing stderr keeps the warning from the language xx case out of the test output.
        testing::internal::CaptureStderr();
        UseSavedSettings();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_language, c.run);
    }
    // Globals and the environment are put back so later tests see the defaults.
    g_command_line_language.reset();
    g_language = Language::Japanese;
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config);
}

}  // namespace

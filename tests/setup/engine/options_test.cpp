/*
 * Tests the configuration side of the installer. ReadProfileString parses INI text: section and
 * key match in any case, values are trimmed, and only the first match in the first section of a
 * name counts. SoftRegistryKey turns the software name into a store key with two letters per byte.
 * LoadSetupOptions fills a KInstallerOption from the Setup.INI beside the installer, but only when
 * the Identification ID matches exactly. IsSoftInstalled and InstalledPath read the Path value
 * that WriteUserString stores in TempHome's throw-away home.
 */
#include <string>
#include <utility>

#include "setup/engine/installer_option.h"
#include "setup/engine/profile.h"
#include "setup/platform/registry.h"
#include "tests/setup/platform/temp_home.h"

namespace {

TEST(SetupProfile, WindowsProfileStringRules) {
    // Mixed CR LF and LF endings, a comment line, a line with no equals sign and a repeated
    // section cover the parsing rules.
    const std::string ini =
        "; comment\r\n"
        "[ basicoption ]\r\n"
        "  EXECFILE  =  game\\run.exe  \r\n"
        "execfile=second\r\n"
        "Quoted=\"a=b\" \\n\r\n"
        "no equals sign\r\n"
        "[Other]\n"
        "Key=other\n"
        "[BasicOption]\n"
        "Late=ignored\n";
    struct Case {
        std::string section, key, expected;
    };
    // Key belongs to Other and is not seen from BasicOption. Late sits in the second BasicOption
    // section, which is ignored.
    const Case cases[] = {
        {"BasicOption", "ExecFile", "game\\run.exe"},  // trimmed, first match wins
        {"BASICOPTION", "quoted", "\"a=b\" \\n"},      // taken literally
        {"BasicOption", "Late", "(default)"},          // only the first section of a name counts
        {"BasicOption", "Key", "(default)"},
        {"Other", "key", "other"},
        {"Missing", "Key", "(default)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "(default)"), c.expected)
            << c.section << "/" << c.key;
    }
}

TEST(SoftKey, TwoLettersPerByte) {
    // The key is the fixed base plus two letters per byte of the name, one per half-byte counting
    // from A. For example 'a' is 0x61, giving G then B.
    const std::string base = "Software\\LanternWorks\\KasumiSetupBuilder\\";
    EXPECT_EQ(SoftRegistryKey("abc"), base + "GBGCGD");
    // Letter case in the name changes the key.
    EXPECT_NE(SoftRegistryKey("ABC"), SoftRegistryKey("abc"));
    // The bytes E3, 82 and BD give OD, IC and LN.
    EXPECT_EQ(SoftRegistryKey("ソ"), base + "ODICLN");  // UTF-8 E3 82 BD
    // An empty name gives only the base.
    EXPECT_EQ(SoftRegistryKey(""), base);
}

class OptionsTest : public TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        installer_ = root_ + "/inst/setup";
    }
    // The options read from the installer folder with `setup_ini` as its Setup.INI.
    KInstallerOption LoadFrom(const std::string& setup_ini) {
        WriteText(root_ + "/inst/Setup.INI", setup_ini);
        KInstallerOption option;
        LoadSetupOptions(option, installer_);
        return option;
    }
    std::string installer_;
};

TEST_F(OptionsTest, AValidConfigurationFillsTheRecord) {
    const KInstallerOption option = LoadFrom(
        "[Identification]\nID=K-LNtw_Installer1\n[BasicOption]\nExecFile=bin\\korokoro\nSoftName=ころころ\n"
        "[AdvanceOption]\nAfterOpen=readme.txt\n");
    // Backslashes in ExecFile become slashes.
    EXPECT_EQ(option.executable, "bin/korokoro");
    EXPECT_EQ(option.software_name, "ころころ");
    EXPECT_EQ(option.folder_name, "ころころ");
    EXPECT_EQ(option.after_open, "readme.txt");
    // The source tree is the SETUP folder beside the installer, and the install folder lies under
    // the home's .local/share.
    EXPECT_EQ(option.source_root, root_ + "/inst/SETUP");
    EXPECT_EQ(option.install_folder, home_ + "/.local/share/ころころ");
    EXPECT_EQ(option.log_file_name, "_setup.log");
    // Compared with the wrong-ID test below, a valid ID switches the programs shortcut from 1 to 0
    // and the log name from setup.log to _setup.log.
    EXPECT_EQ(option.desktop_shortcut, 1);
    EXPECT_EQ(option.programs_shortcut, 0);
    EXPECT_EQ(option.write_log, 1);
    EXPECT_EQ(option.button_areas[3].top, 90);
    EXPECT_EQ(option.button_areas[3].bottom, 120);
    EXPECT_EQ(option.button_areas[3].right, 120);
    EXPECT_EQ(option.button_colour, 0x00FFFFu);
}

// The English installer shows a name of its own; the name that marks the install and names its folder
// stays the one name.
TEST_F(OptionsTest, TheEnglishNameIsShownOnlyAndFallsBackToTheSoftwaresName) {
    // With SoftNameEnglish present, only english_name changes. Without it, english_name falls back
    // to SoftName.
    for (const auto& [english_line, english_name] :
         {std::pair{"SoftNameEnglish=Koro Koro\n", "Koro Koro"}, std::pair{"", "ころころ"}}) {
        const KInstallerOption option = LoadFrom(
            std::string("[Identification]\nID=K-LNtw_Installer1\n[BasicOption]\nSoftName=ころころ\n") +
            english_line);
        EXPECT_EQ(option.english_name, english_name);
        EXPECT_EQ(option.software_name, "ころころ");
        EXPECT_EQ(option.folder_name, "ころころ");
    }
}

TEST_F(OptionsTest, OnlyTheIdentificationGivesTheDefaults) {
    // Section and key match in any case and the ID value is trimmed. With nothing else given, a
    // built-in software name is used.
    const KInstallerOption option = LoadFrom("[identification]\nid = K-LNtw_Installer1 \n");
    EXPECT_EQ(option.software_name, "ソフト");
    EXPECT_EQ(option.executable, "");
    EXPECT_EQ(option.install_folder, home_ + "/.local/share/ソフト");
}

TEST_F(OptionsTest, AWrongIdentificationOrNoFileKeepsTheBuiltInDefaults) {
    // The ID value is matched case-sensitively. A different case, number or an empty ID keeps
    // every built-in default: no name or folder, setup.log, the programs shortcut on and zeroed
    // button areas.
    for (const char* id : {"k-lntw_installer1", "K-LNtw_Installer2", ""}) {
        const KInstallerOption option =
            LoadFrom(std::string("[Identification]\nID=") + id + "\n[BasicOption]\nSoftName=x\n");
        EXPECT_EQ(option.software_name, "") << id;
        EXPECT_EQ(option.install_folder, "") << id;
        EXPECT_EQ(option.log_file_name, "setup.log") << id;
        EXPECT_EQ(option.programs_shortcut, 1) << id;
        EXPECT_EQ(option.button_areas[0].right, 0) << id;
    }
    KInstallerOption option;
    // With no Setup.INI at all, even the source root stays empty.
    LoadSetupOptions(option, root_ + "/elsewhere/setup");
    EXPECT_EQ(option.source_root, "");
}

TEST_F(OptionsTest, AShiftJisConfigurationIsConverted) {
    // SoftName=ソフト1 and a CP932 ExecFile whose second byte is a backslash.
    const KInstallerOption option = LoadFrom(
        "[Identification]\r\nID=K-LNtw_Installer1\r\n[BasicOption]\r\nSoftName="
        "\x83\x5C\x83\x74\x83\x67\x31\r\n"
        "ExecFile=\x83\x5C\\run\r\n");
    EXPECT_EQ(option.software_name, "ソフト1");
    // The backslash that is part of a two-byte character stays with that character. Only the
    // separate backslash becomes a slash.
    EXPECT_EQ(option.executable, "ソ/run");
    // The information text sits beside the installer under the installer's name with .MSG added.
    EXPECT_EQ(InformationTextPath(installer_), root_ + "/inst/setup.MSG");
}

TEST_F(OptionsTest, InstalledExactlyWhenPathIsNotEmpty) {
    KInstallerOption option;
    option.software_name = "abc";
    EXPECT_FALSE(IsSoftInstalled(option));
    // An empty Path counts as not installed.
    ASSERT_TRUE(WriteUserString(SoftRegistryKey("abc"), "Path", ""));
    EXPECT_FALSE(IsSoftInstalled(option));
    ASSERT_TRUE(WriteUserString(SoftRegistryKey("abc"), "Path", "/x/run"));
    EXPECT_TRUE(IsSoftInstalled(option));
    EXPECT_EQ(InstalledPath(option), "/x/run");
    // Keys differ by case, so ABC finds nothing.
    option.software_name = "ABC";
    EXPECT_FALSE(IsSoftInstalled(option));
}

}  // namespace

// The installer's language from the desktop's locale: the first of LC_ALL, LC_MESSAGES and LANG that is
// set decides; Japanese, C, POSIX or nothing keep the installer Japanese.
#include "setup/engine/setup_language.h"

#include <gtest/gtest.h>

#include <tuple>

#include "setup/engine/uninstall.h"
#include "tests/setup/engine/scripted_ui.h"
#include "tests/setup/platform/temp_home.h"

namespace {

constexpr auto kJapanese = KSetupLanguage::Japanese;
constexpr auto kEnglish = KSetupLanguage::English;

TEST(SetupLanguage, TheFirstLocaleVariableSetDecides) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        KSetupLanguage language;
    };
    // An empty string stands for an unset variable, so LC_ALL outranks LC_MESSAGES, which outranks
    // LANG. For example, empty LC_ALL, en_GB in LC_MESSAGES and ja_JP in LANG gives English. Only
    // the whole language code counts, so ca_ES and jv_ID are English.
    const Case cases[] = {
        {"", "", "", kJapanese},
        {"", "", "ja_JP.UTF-8", kJapanese},
        {"", "", "ja", kJapanese},
        {"", "", "C", kJapanese},
        {"", "", "C.UTF-8", kJapanese},
        {"", "", "POSIX", kJapanese},
        {"", "", "en_US.UTF-8", kEnglish},
        {"", "", "de_DE@euro", kEnglish},
        {"", "", "fr", kEnglish},
        {"", "", "ca_ES.UTF-8", kEnglish},  // Catalan, not the C locale
        {"", "", "jv_ID", kEnglish},        // Javanese, not Japanese
        {"", "en_GB.UTF-8", "ja_JP.UTF-8", kEnglish},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", kJapanese},
        {"", "C", "en_US.UTF-8", kJapanese},
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", kEnglish},
        {"ja_JP.eucJP", "en_US.UTF-8", "en_US.UTF-8", kJapanese},
        {"POSIX", "", "de_DE.UTF-8", kJapanese},
        {"", "", "ko_KR.UTF-8", kEnglish},
    };
    for (const Case& c : cases) {
        // The trace prints all three variables, so a failing row can be told apart from the other
        // seventeen.
        SCOPED_TRACE(std::string("LC_ALL=") + c.lc_all + " LC_MESSAGES=" + c.lc_messages + " LANG=" + c.lang);
        EXPECT_EQ(LanguageOfLocale(c.lc_all, c.lc_messages, c.lang), c.language);
    }
}

using SetupLanguageReports = TempHome;

// The engine's reports speak the installer's language, captions with them.
TEST_F(SetupLanguageReports, TheEngineReportsInTheLanguageChosen) {
    KInstallerOption option;
    // Nothing is installed under this software name, so RunUninstall stops at once with a single
    // warning and the test needs no install.
    option.software_name = "setup_language_test: never installed";
    for (const auto& [language, text, caption] :
         {std::tuple{kJapanese, "ソフトがインストールされていません.", "警告"},
          std::tuple{kEnglish, "The software is not installed.", "Warning"}}) {
        // g_setup_language is global and is read when each report is built, so it is set before
        // the run that should use it.
        g_setup_language = language;
        ScriptedUi ui;
        bool cancel = false;
        // The same ScriptedUi serves as both the message host and the progress view.
        RunUninstall(cancel, option, ui, ui);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, text);
        EXPECT_EQ(ui.messages[0].caption, caption);
    }
    // Restored because the other tests compare Japanese texts.
    g_setup_language = kJapanese;
}

}  // namespace

#include "setup/engine/setup_language.h"

KSetupLanguage g_setup_language = KSetupLanguage::Japanese;

const char* InSetupLanguage(const char* japanese, const char* english) {
    return g_setup_language == KSetupLanguage::English ? english : japanese;
}

KSetupLanguage LanguageOfLocale(std::string_view lc_all, std::string_view lc_messages,
                                std::string_view lang) {
    const std::string_view locale = !lc_all.empty() ? lc_all : !lc_messages.empty() ? lc_messages : lang;
    // The language is what comes before the territory, the code set and the modifier: "ja_JP.UTF-8",
    // "C.UTF-8", "en_GB@euro".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const bool japanese = language.empty() || language == "ja" || language == "C" || language == "POSIX";
    return japanese ? KSetupLanguage::Japanese : KSetupLanguage::English;
}

#pragma once
// The language the installer speaks: Japanese, as it always has, or English. It follows the desktop's
// locale and can be switched on the menu.

#include <string_view>

enum class KSetupLanguage { Japanese, English };

// The language of this run; Japanese until the program chooses.
extern KSetupLanguage g_setup_language;

// `japanese` or `english`, whichever the installer speaks now.
const char* InSetupLanguage(const char* japanese, const char* english);

// The language a locale asks for, from the values of LC_ALL, LC_MESSAGES and LANG (each empty when not
// set): the first of them that is set decides. Japanese ("ja…"), the plain C or POSIX locale, or none at
// all keep the installer Japanese; any other language makes it English.
KSetupLanguage LanguageOfLocale(std::string_view lc_all, std::string_view lc_messages, std::string_view lang);

#pragma once
// The language of everything the player reads. Japanese is the game's own; English is an edition of it
// with its own message table and its own set of the pictures that carry words.

#include <optional>
#include <string_view>

enum class Language { Japanese, English };

// The language of this run; Japanese unless the command line or the settings file chose another.
extern Language g_language;

// "ja" and "en", as the command line and the settings file write them.
const char* LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);

// `japanese` or `english`, whichever the run's language reads.
const char* InLanguage(const char* japanese, const char* english);

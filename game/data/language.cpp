/*
 * Holds the run's language in one global, converts it to and from "ja" and "en" (other codes give
 * none), and picks strings by it.
 */
#include "game/data/language.h"

Language g_language = Language::Japanese;

const char* LanguageCode(Language language) {
    return language == Language::English ? "en" : "ja";
}

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "ja") return Language::Japanese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* InLanguage(const char* japanese, const char* english) {
    return g_language == Language::English ? english : japanese;
}

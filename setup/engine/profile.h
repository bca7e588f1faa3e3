#pragma once
// Reading INI text by the Windows profile-string rules: section and key names compared without regard
// to ASCII case, the first matching section and key win, blanks around names and values are trimmed,
// values are taken literally, and a missing key yields the fallback.

#include <string>

std::string ReadProfileString(const std::string& text, const std::string& section, const std::string& key,
                              const std::string& fallback);

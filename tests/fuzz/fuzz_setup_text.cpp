// The installer's outside text on arbitrary bytes: the UTF-8 / Shift-JIS reading, the profile-string
// reader that takes Setup.INI apart, and the line splitting of the information text and the install log.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup/engine/profile.h"
#include "setup/engine/text_file.h"
#include "setup/platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = ExternalTextToUtf8(bytes);
    if (!IsValidUtf8(text)) std::abort();

    struct Lookup {
        const char* section;
        const char* key;
    };
    for (const Lookup lookup : {Lookup{"Identification", "ID"}, Lookup{"BasicOption", "ExecFile"},
                                Lookup{"BasicOption", "SoftName"}, Lookup{"AdvanceOption", "AfterOpen"}}) {
        const std::string value = ReadProfileString(text, lookup.section, lookup.key, "\x01");
        // A value is the fallback or a piece of the text itself, never more.
        if (value != "\x01" && text.find(value) == std::string::npos) std::abort();
    }
    for (const std::string& line : SplitLines(text)) {
        if (line.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}

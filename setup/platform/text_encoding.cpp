/*
 * Checks and converts text from outside. IsValidUtf8 decides whether the bytes are already UTF-8,
 * and ExternalTextToUtf8 uses it to either pass them through or convert them from CP932 with
 * iconv. EqualIgnoringAsciiCase folds only A to Z.
 */
#include "setup/platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
        // is 4. A stray continuation byte, or a lead of 0xF8 and above, gives 0 and fails.
        std::size_t length = b < 0x80           ? 1
                             : (b >> 5) == 0x6  ? 2
                             : (b >> 4) == 0xE  ? 3
                             : (b >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        // Keeps the lead byte's payload bits, and each continuation byte then adds six more.
        char32_t code = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Holds the smallest value each length may carry. "\xC0\x80" decodes to 0, which is below
        // 0x80, so that overlong form is refused.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string ExternalTextToUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    // When the conversion is not available, iconv_open returns -1 and the result is empty text.
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    std::vector<char> buffer(4096);
    // iconv advances a non-const input pointer, so the bytes are copied into a buffer it may move
    // through.
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    std::size_t in_left = input.size();
    while (in_left > 0) {
        char* out_ptr = buffer.data();
        std::size_t out_left = buffer.size();
        std::size_t result = iconv(cd, &in, &in_left, &out_ptr, &out_left);
        // Whatever iconv wrote before stopping is kept, on success and on error alike. E2BIG only
        // means the 4096-byte buffer filled, and the loop drains it again.
        out.append(buffer.data(), buffer.size() - out_left);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: mark it and go on with the next byte.
            out += "\xEF\xBF\xBD";
            ++in;
            --in_left;
        }
    }
    iconv_close(cd);
    return out;
}

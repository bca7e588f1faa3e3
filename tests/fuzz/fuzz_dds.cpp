// The DDS decoder on arbitrary bytes.

#include <cstdint>
#include <cstdlib>

#include "game/platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Picture picture;
    if (DecodeDds(data, size, picture)) {
        const size_t texels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != texels) std::abort();
        // Premultiplied: no colour channel above its alpha.
        for (uint32_t p : picture.pixels) {
            const uint32_t a = p >> 24;
            if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a) std::abort();
        }
    } else if (!picture.pixels.empty() || picture.width != 0 || picture.height != 0) {
        std::abort();
    }
    return 0;
}

// The DDS decoder on arbitrary bytes.

#include <cstdint>
#include <cstdlib>

#include "game/platform/picture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Picture picture;
    // A decode that succeeds must give positive sides, exactly width × height pixels, and
    // premultiplied colour.
    if (DecodeDds(data, size, picture)) {
        const size_t texels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != texels) std::abort();
        if (!fuzz_support::Premultiplied(picture.pixels)) std::abort();
    } else if (!picture.pixels.empty() || picture.width != 0 || picture.height != 0) {
        std::abort();
    }
    return 0;
}

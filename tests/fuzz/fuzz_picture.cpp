// The picture loader on arbitrary files: BMP and JPEG (and DDS) by their first bytes, decoded into a
// premultiplied picture with power-of-two sides.

#include <cstdint>
#include <cstdlib>

#include "game/platform/picture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool PowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Picture picture;
    if (DecodePicture(data, size, picture)) {
        const size_t texels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        if (!PowerOfTwo(picture.width) || !PowerOfTwo(picture.height) || picture.pixels.size() != texels) {
            std::abort();
        }
        if (!fuzz_support::Premultiplied(picture.pixels)) std::abort();
    } else if (!picture.pixels.empty() || picture.width != 0 || picture.height != 0) {
        std::abort();
    }
    return 0;
}

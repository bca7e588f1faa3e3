#pragma once
// A decoded picture, held in the form the compositor draws from without conversion.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    // Row-major, `width` pixels a row, 0xAARRGGBB with the colour premultiplied by alpha
    // (pixman's a8r8g8b8). Opaque formats (BMP, JPEG) have alpha 0xFF everywhere.
    std::vector<uint32_t> pixels;
};

// Pictures wider or taller than this are refused before anything is allocated for them. The game's largest
// picture is 1024 × 512, and 4096 was the texture limit of the graphics cards it was made for; a damaged
// header cannot make the loader build a picture of more than 64 MB.
constexpr int kMaxPictureSide = 4096;

// Decodes a whole image file held in memory: DDS (by its magic), else BMP or JPEG.
// Returns false, leaving `out` empty, for anything it cannot decode. Like a texture, the result has
// power-of-two sides: a picture whose sides are not is enlarged with a transparent border at its
// right and bottom, so sprite rectangles keep naming the file's own pixels.
bool DecodePicture(const uint8_t* data, size_t size, Picture& out);

// Reads and decodes an image file. Returns false when the file is missing or undecodable.
bool LoadPictureFile(const char* path, Picture& out);

// The DDS decoder on its own (first mip level only, at the file's own size).
bool DecodeDds(const uint8_t* data, size_t size, Picture& out);

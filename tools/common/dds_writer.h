#pragma once
// Writes DDS pictures for the build tools. Independent of the game's decoder, which is tested against it.

#include <cstdint>
#include <string>
#include <vector>

enum class DdsFormat {
    A8R8G8B8,  // 32-bit with alpha, uncompressed
    X8R8G8B8,
    R8G8B8,
    A1R5G5B5,
    X1R5G5B5,
    A4R4G4B4,
    R5G6B5,
    DXT1,
    DXT3,
    DXT5,
};

// `argb` holds width × height pixels, row-major, 0xAARRGGBB with straight (not premultiplied) alpha.
// Returns the bytes of a DDS file with one mip level.
std::vector<uint8_t> EncodeDds(int width, int height, const uint32_t* argb, DdsFormat format);

// EncodeDds, then writes the file. Returns false when the file cannot be written.
bool WriteDdsFile(const std::string& path, int width, int height, const uint32_t* argb, DdsFormat format);

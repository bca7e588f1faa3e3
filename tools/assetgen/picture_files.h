#pragma once
// Writes a drawn canvas as one of the picture files the game and the installer load.

#include <cstdint>
#include <string>

enum class PictureFileFormat {
    Dds,    // 32-bit with alpha
    Bmp24,  // opaque
    Bmp8,   // opaque, 256-colour palette
    Jpeg,   // opaque
    Png,    // 32-bit with alpha, for the desktop's icons
};

// Looks up a format by its name in the asset sources (dds, bmp, bmp8, jpg, png).
bool PictureFileFormatByName(const std::string& name, PictureFileFormat& format);

// `pixels` is a Cairo ARGB32 image (premultiplied alpha) of `stride` bytes a row; the rectangle
// (x, y, width, height) of it is written. Opaque formats drop alpha (what is transparent turns black).
bool WritePictureFile(const std::string& path, PictureFileFormat format, const uint8_t* pixels, int stride,
                      int x, int y, int width, int height, std::string& error);

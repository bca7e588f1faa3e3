/*
 * Copies the frame buffer, sets every pixel's alpha to opaque, and wraps the copy in an SDL
 * surface for SDL_image to write as a PNG.
 */
#include "game/platform/frame_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "game/platform/compositor.h"

bool SaveFramePng(const char* path) {
    std::vector<uint32_t> opaque(FramePixels(),
                                 FramePixels() + static_cast<size_t>(kFrameWidth) * kFrameHeight);
    for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
    // The surface borrows opaque's pixels without copying them, so the vector must stay alive
    // until SDL_FreeSurface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), kFrameWidth, kFrameHeight, 32,
                                                              kFrameWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    const bool saved = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

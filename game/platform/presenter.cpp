/*
 * Draws the frame buffer into the main window through an SDL renderer and one streaming ARGB
 * texture of frame size, letterboxed into the renderer's output. g_texture_filled says whether the
 * texture still holds the last shown frame: only then does PresentFrameBuffer upload just the
 * changed rectangle. MakeTexture and a failed upload clear it, so the next call sends the whole
 * frame. CreatePresenter runs before presenting; RecoverPresenter and RecreatePresenterTexture
 * rebuild the texture under the existing renderer.
 */
#include "game/platform/presenter.h"

#include <SDL.h>

#include "game/platform/compositor.h"
#include "game/platform/frame_fit.h"
#include "game/platform/window_internal.h"

namespace {

SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
bool g_texture_filled = false;  // holds the whole frame as last shown

bool MakeTexture() {
    // A fresh texture's contents are undefined, hence the flag cleared below.
    if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kFrameWidth,
                                  kFrameHeight);
    g_texture_filled = false;
    return g_texture != nullptr;
}

}  // namespace

void RecreatePresenterTexture() {
    if (g_renderer != nullptr) MakeTexture();
}

bool CreatePresenter() {
    SDL_Window* window = MainSdlWindow();
    // With no window there is no renderer, and PresentFrameBuffer then also reports success.
    if (window == nullptr) return true;
    g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (g_renderer == nullptr) g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (g_renderer == nullptr) return false;
    if (!MakeTexture()) {
        ReleasePresenter();
        return false;
    }
    return true;
}

void ReleasePresenter() {
    if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
    if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
    g_texture = nullptr;
    g_renderer = nullptr;
}

bool PresentFrameBuffer(const FrameRect& changed) {
    if (g_renderer == nullptr) return MainSdlWindow() == nullptr;
    if (g_texture == nullptr) return false;
    // Right after MakeTexture, for example, even a 10×10 change uploads the whole frame.
    const FrameRect upload = g_texture_filled ? changed : kWholeFrame;
    if (!upload.Empty()) {
        const SDL_Rect rect{upload.left, upload.top, upload.right - upload.left, upload.bottom - upload.top};
        // The pitch is a whole frame row, so SDL steps over the frame buffer's rows: a change at
        // left 5, top 2 starts at pixel 2 × kFrameWidth + 5.
        const uint32_t* first = FramePixels() + static_cast<size_t>(upload.top) * kFrameWidth + upload.left;
        if (SDL_UpdateTexture(g_texture, &rect, first, kFrameWidth * 4) != 0) {
            g_texture_filled = false;
            return false;
        }
        g_texture_filled = true;
    }
    // The picture keeps its 4:3 shape whatever the window or screen; bars fill the rest.
    int output_width = kFrameWidth, output_height = kFrameHeight;
    SDL_GetRendererOutputSize(g_renderer, &output_width, &output_height);
    const FrameFit fit = FitFrame(output_width, output_height);
    const SDL_Rect target{fit.left, fit.top, fit.width, fit.height};
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    if (SDL_RenderClear(g_renderer) != 0 || SDL_RenderCopy(g_renderer, g_texture, nullptr, &target) != 0) {
        return false;
    }
    SDL_RenderPresent(g_renderer);
    return true;
}

bool RecoverPresenter() { return g_renderer != nullptr && MakeTexture(); }

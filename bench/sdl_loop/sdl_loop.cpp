// sdl_loop MILLISECONDS: a window with the renderer the game picks (accelerated, else software), one
// 640 × 480 streaming texture filled and presented 60 times a second, waiting in between. Prints when the
// first frame reached the screen, then runs for the given time and ends. The start-up and idle benchmarks
// compare the game with it.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/platform/cpu_time.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kFrameMs = 1000.0 / 60.0;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const int run_ms = argc > 1 ? std::atoi(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("sdl_loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window != nullptr && renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                               : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "sdl_loop: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    double first_frame_ms = -1;
    unsigned frames = 0;
    double next_frame = Since(start);
    double loop_start = 0;
    double loop_start_cpu = 0;
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) running = false;
        }
        const double now = Since(start);
        if (now >= next_frame) {
            // A changing picture, so that every frame is a real upload.
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | (static_cast<uint32_t>(i) + frames);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            ++frames;
            if (first_frame_ms < 0) {
                first_frame_ms = Since(start);
                loop_start = first_frame_ms;
                loop_start_cpu = CpuMilliseconds();
            }
            next_frame += kFrameMs;
        } else {
            SDL_Delay(static_cast<Uint32>(next_frame - now));
        }
        if (first_frame_ms >= 0 && Since(start) - loop_start >= run_ms) running = false;
    }
    std::printf("first frame on screen %.1f ms, then %u frames in %.0f ms using %.0f ms of CPU\n", first_frame_ms,
                frames - 1, Since(start) - loop_start, CpuMilliseconds() - loop_start_cpu);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// One frame's draw list — 720 board tiles of 16 × 16 and 1000 tinted, translucent 64 × 64 sprites, then
// the same sprites scaled — drawn by the game's compositor, by SDL's software renderer, and by bare pixman
// with one OVER of each untinted sprite through its opacity (the floor: no tint at all), into a 640 × 480
// surface. The cells come from the game's decoded common sheet (base1.dds) when it has been generated, else
// from a sheet drawn here. Prints each time, then the medians of the repetitions and their ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/median_reporter.h"
#include "game/platform/compositor.h"

namespace {

// The synthetic sheet is twice this on each side, 512 × 512.
constexpr int kSyntheticSheetSize = 256;
constexpr int kSprites = 1000;
constexpr int kTiles = 720;  // a 36 × 20 board of 16 × 16 tiles

// A sheet with soft-edged round figures and opaque tiles, premultiplied, laid out like the common sheet's
// cells that the draw list uses.
Picture SyntheticSheet() {
    Picture sheet;
    sheet.width = sheet.height = kSyntheticSheetSize * 2;
    sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Every 64 × 64 cell holds a figure centred at (32, 32): opaque inside radius 28,
            // alpha 128 out to radius 31, and transparent beyond. An offset of (29, 0) gives 841 <
            // 961, so alpha 128.
            const int cx = x % 64 - 32, cy = y % 64 - 32;
            const int d2 = cx * cx + cy * cy;
            uint32_t a = d2 < 28 * 28 ? 255u : d2 < 31 * 31 ? 128u : 0u;
            // Overrides the figures from row 480 down, so the 16 × 16 tiles that DrawList reads at
            // y 480 are opaque.
            if (y >= 480) a = 255;  // the tile row
            // Every channel is multiplied by alpha to keep the sheet premultiplied; x and y run to
            // 511, so red and green ramp across the sheet.
            const uint32_t r = (static_cast<uint32_t>(x) * a / 511) & 0xFF;
            const uint32_t g = (static_cast<uint32_t>(y) * a / 511) & 0xFF;
            const uint32_t b = (128u * a / 255) & 0xFF;
            sheet.pixels[static_cast<size_t>(y) * sheet.width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return sheet;
}

// Loaded or drawn once, on first use, and shared by all three benchmarks so they draw the same
// texels.
const Picture& Sheet() {
    static const Picture sheet = [] {
        Picture decoded;
        if (LoadPictureFile(KORO_BASE_SHEET, decoded)) return decoded;
        std::printf("(%s not found: drawing a synthetic sheet)\n", KORO_BASE_SHEET);
        return SyntheticSheet();
    }();
    return sheet;
}

// src_x, src_y and size name a square source cell, and x, y place its top-left in the frame.
struct Placement {
    int src_x, src_y, size;
    int x, y;
    uint32_t color;  // tint and alpha
};

std::vector<Placement> DrawList() {
    std::vector<Placement> list;
    // Ground tiles 0..20 on the common sheet's row at y 480; 64 × 64 figures at (0|256|320|384, 64).
    for (int i = 0; i < kTiles; ++i) {
        // Tile i takes sheet tile i mod 21 and board cell (i mod 36, i / 36), offset by (32, 80).
        // Tile 37 therefore draws the cell at x 256 to (48, 96), opaque and untinted.
        list.push_back({(i % 21) * 16, 480, 16, (i % 36) * 16 + 32, (i / 36) * 16 + 80, 0xFFFFFFFF});
    }
    constexpr int kFigureColumns[] = {0, 256, 320, 384};
    // A linear congruential generator with a fixed seed, returning 15 bits per call, so the list
    // is identical on every run.
    uint32_t state = 1;
    const auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    for (int i = 0; i < kSprites; ++i) {
        // Every sprite has alpha 0xC0 and full green; red and blue are random.
        const uint32_t tint = 0xC0000000u | static_cast<uint32_t>(next() % 256) << 16 | 0xFF00u |
                              static_cast<uint32_t>(next() % 256);
        // Positions run from -20 to 579 across and -20 to 419 down, so some sprites hang over the
        // frame's edges.
        list.push_back({kFigureColumns[i % 4], 64, 64, next() % 600 - 20, next() % 440 - 20, tint});
    }
    return list;
}

// Built once, so list construction is never inside a timed loop.
const std::vector<Placement>& TheDrawList() {
    static const std::vector<Placement> list = DrawList();
    return list;
}

void Compositor(benchmark::State& state, double scale) {
    // Each benchmark run creates its texture outside the timed loop and destroys it afterwards.
    Texture* sheet = CreateTexture(Sheet());
    for (auto _ : state) {
        ClearFrame(0);
        for (const Placement& p : TheDrawList()) {
            SpriteQuad quad;
            quad.src_left = p.src_x;
            quad.src_top = p.src_y;
            quad.src_width = quad.src_height = p.size;
            // Only the 64 × 64 sprites take the scale; tiles always draw at 1.
            quad.scale_x = quad.scale_y = p.size == 16 ? 1.0 : scale;
            quad.x = p.x;
            quad.y = p.y;
            quad.color = p.color;
            DrawSpriteQuad(sheet, quad);
        }
        benchmark::DoNotOptimize(FramePixels()[0]);
    }
    DestroyTexture(sheet);
}

void SdlSoftware(benchmark::State& state, double scale) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    const Picture& picture = Sheet();
    SDL_Texture* sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           picture.width, picture.height);
    SDL_UpdateTexture(sheet, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : TheDrawList()) {
            // The same rule as the compositor run: tiles are never scaled.
            const double s = p.size == 16 ? 1.0 : scale;
            const SDL_Rect src{p.src_x, p.src_y, p.size, p.size};
            const SDL_FRect dst{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.size * s),
                                static_cast<float>(p.size * s)};
            // The colour bytes become a colour modulation and the alpha byte becomes the opacity;
            // both stay on the texture until the next sprite sets them.
            SDL_SetTextureColorMod(sheet, static_cast<Uint8>(p.color >> 16), static_cast<Uint8>(p.color >> 8),
                                   static_cast<Uint8>(p.color));
            SDL_SetTextureAlphaMod(sheet, static_cast<Uint8>(p.color >> 24));
            SDL_RenderCopyF(renderer, sheet, &src, &dst);
        }
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(target->pixels)[0]);
    }
    SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

void BarePixman(benchmark::State& state, double scale) {
    const Picture& picture = Sheet();
    // A private copy, because pixman wraps writable memory and Sheet() returns a const picture.
    std::vector<uint32_t> texels(picture.pixels);
    pixman_image_t* sheet = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height, texels.data(),
                                                     picture.width * 4);
    std::vector<uint32_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameWidth, kFrameHeight, frame.data(), kFrameWidth * 4);
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_image_t* clear = pixman_image_create_solid_fill(&black);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, clear, nullptr, target, 0, 0, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
        for (const Placement& p : TheDrawList()) {
            const double s = p.size == 16 ? 1.0 : scale;
            const auto a = static_cast<uint16_t>((p.color >> 24) * 0x101u);
            const pixman_color_t opacity{0, 0, 0, a};
            // Fully opaque placements, the tiles here, are composited without a mask.
            pixman_image_t* mask = a == 0xFFFF ? nullptr : pixman_image_create_solid_fill(&opacity);
            pixman_image_t* cell = pixman_image_create_bits(
                PIXMAN_a8r8g8b8, p.size, p.size, texels.data() + static_cast<size_t>(p.src_y) * picture.width + p.src_x,
                picture.width * 4);
            // The destination size is rounded to whole pixels: 64 at 0.75 gives 48.
            const int size = static_cast<int>(p.size * s + 0.5);
            if (s != 1.0) {
                pixman_transform to_cell{};
                // The transform maps frame pixels back into the cell: at scale 0.75 it is about
                // 1.333 texels per pixel.
                pixman_transform_init_scale(&to_cell, pixman_double_to_fixed(1.0 / s), pixman_double_to_fixed(1.0 / s));
                pixman_image_set_transform(cell, &to_cell);
                pixman_image_set_filter(cell, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            }
            pixman_image_composite32(PIXMAN_OP_OVER, cell, mask, target, 0, 0, 0, 0, p.x, p.y, size, size);
            pixman_image_unref(cell);
            if (mask != nullptr) pixman_image_unref(mask);
        }
        benchmark::DoNotOptimize(frame[0]);
    }
    pixman_image_unref(clear);
    pixman_image_unref(target);
    pixman_image_unref(sheet);
}

// Each kind's line is printed only when all three of its benchmarks ran. Here the SDL ratio puts
// SDL over the compositor, so a value above 1 means the compositor was faster.
void PrintRatios(const MedianReporter& reporter) {
    for (const char* kind : {"unscaled", "scaled"}) {
        const double ours = reporter.Median(std::string("compositor/") + kind);
        const double sdl = reporter.Median(std::string("sdl_software/") + kind);
        const double floor = reporter.Median(std::string("bare_pixman/") + kind);
        if (ours <= 0 || sdl <= 0 || floor <= 0) continue;
        std::printf("%-8s medians (CPU): compositor %.2f ms, SDL software %.2f ms, bare pixman %.2f ms; "
                    "SDL / compositor = %.2f, compositor / bare pixman = %.2f\n",
                    kind, ours, sdl, floor, sdl / ours, ours / floor);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Each pair registers three benchmarks, such as compositor/scaled, and passes the scale to
    // every function; 0.75 shrinks only the sprites.
    for (const auto& [kind, scale] : {std::pair{"unscaled", 1.0}, std::pair{"scaled", 0.75}}) {
        benchmark::RegisterBenchmark((std::string("compositor/") + kind).c_str(), Compositor, scale)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("sdl_software/") + kind).c_str(), SdlSoftware, scale)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("bare_pixman/") + kind).c_str(), BarePixman, scale)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

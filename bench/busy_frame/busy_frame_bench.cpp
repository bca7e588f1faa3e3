// The busiest frame of a real game, drawn three ways. The game runs headless on a virtual clock with an
// input script (a level-0 game with four computer players, seed 1) to the frame below; its drawing is
// recorded as the compositor receives it (clears, rectangles, the stretched background, sprite quads, with
// the textures' pictures) and replayed by the game's compositor, by SDL's software renderer and by bare
// pixman with one OVER of each untinted quad through its opacity (the floor). Prints each time, then the
// medians of the repetitions, the compositor's absolute cost and the ratios.
//
// The frame was chosen with `busy_frame_bench --scan FIRST LAST`, which draws those frames of the same game
// and prints the one whose drawing covers the most pixels: the typhoon passing over the town in the first
// round's event phase, with the lot markers, the message window and the status bar.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/common/median_reporter.h"
#include "game/graphics/display.h"
#include "game/modes/frame_driver.h"
#include "game/platform/clock.h"
#include "game/platform/compositor.h"
#include "game/platform/input_devices.h"
#include "game/platform/window.h"
#include "game/shell/shell.h"
#include "tools/autoplay/input_script.h"

namespace {

// The frame recorded and timed by default; frames count from 0 as PlayFrame numbers them, and the
// header's --scan mode finds such a number.
constexpr long kBusiestFrame = 7373;
// Returned by the virtual clock's third function; it stays fixed so that each run replays the same
// game up to the same frame.
constexpr uint32_t kSeed = 1;
// Virtual milliseconds added before each logic frame in PlayFrame; game time moves only by this
// step, whatever the wall clock does.
constexpr uint32_t kFrameMs = 17;
// Title, はじめから かんたん, nobody at the keyboard.
constexpr const char* kScript =
    "200 press SPACE\n260 press DOWN\n320 press SPACE\n420 press UP\n440 press SPACE\n";

// Virtual clock time, read and advanced through kVirtualClock; PlayFrame and the clock's second
// function are the only code here that changes it.
uint32_t g_virtual_ms = 0x10000;
// Installed by StartPlaying. The first function reads the time, the second adds the requested
// milliseconds at once instead of waiting, and the third returns kSeed.
const ClockSource kVirtualClock{[] { return g_virtual_ms; }, [](uint32_t ms) { g_virtual_ms += ms; },
                                [] { return kSeed; }};

// One drawing call as the compositor received it.
struct DrawCall {
    // Which of the four recorder functions produced the call; it decides how every replay reads
    // the remaining fields.
    enum class Kind { Clear, Rect, Stretched, Quad } kind;
    // Used only as a key into g_pictures and the SDL texture map, and passed back to the
    // compositor unchanged; it is null for Clear and Rect.
    const Texture* texture = nullptr;
    // For Rect, right and bottom hold width and height, and CoveredPixels and every replay read
    // them that way; for Stretched, all four are corner coordinates.
    double left = 0, top = 0, right = 0,
           bottom = 0;  // rectangle: x, y, width, height; stretched: its corners
    // Only Stretched sets a value other than 1. The SDL replay clamps it to 0..1, and the pixman
    // replay darkens the frame only when it is below 1.
    double brightness = 1;
    uint32_t color = 0;  // clear: rgb; rectangle: argb
    // Read only for Quad: source cell, scale, turn, centre, position and tint with opacity in
    // color.
    SpriteQuad quad;
};

// The calls of the last recorded frame, in drawing order. RecordFrame clears and refills it, and
// every replay walks it from front to back, because later calls blend over earlier ones.
std::vector<DrawCall> g_recorded;

// Handed to the game only while the recorded frame plays; each function appends one DrawCall and
// fills the fields its kind does not use with defaults.
const DrawingRecorder kRecorder{
    [](uint32_t rgb) {
        g_recorded.push_back({DrawCall::Kind::Clear, nullptr, 0, 0, 0, 0, 1, rgb, {}});
    },
    [](double x, double y, double w, double h, uint32_t argb) {
        g_recorded.push_back({DrawCall::Kind::Rect, nullptr, x, y, w, h, 1, argb, {}});
    },
    [](const Texture* texture, double l, double t, double r, double b, double brightness) {
        g_recorded.push_back({DrawCall::Kind::Stretched, texture, l, t, r, b, brightness, 0, {}});
    },
    [](const Texture* texture, const SpriteQuad& quad) {
        g_recorded.push_back({DrawCall::Kind::Quad, texture, 0, 0, 0, 0, 1, 0, quad});
    },
};

// Pixels a call covers, clipped to nothing: how busy a frame is.
double CoveredPixels(const DrawCall& call) {
    // Areas are summed with no clipping and no overlap removed, so a frame can cover more than one
    // screen. For example, a full Clear plus a 100 × 50 rectangle counts kFrameWidth ×
    // kFrameHeight + 5000.
    switch (call.kind) {
        case DrawCall::Kind::Clear:
            return static_cast<double>(kFrameWidth) * kFrameHeight;
        case DrawCall::Kind::Rect:
            return call.right * call.bottom;
        case DrawCall::Kind::Stretched:
            return (call.right - call.left) * (call.bottom - call.top);
        case DrawCall::Kind::Quad:
            // A quad counts its scaled size and ignores its angle: a 64 × 64 cell at scale 0.75
            // counts 48 × 48 = 2304 pixels.
            return call.quad.src_width * call.quad.scale_x * call.quad.src_height * call.quad.scale_y;
    }
    // The switch returns for all four kinds, so this line only satisfies the compiler.
    return 0;
}

// The game, started headless and fed the script frame by frame.
InputScript g_script;
// Index of the next logic frame to play. It only grows, so frames must be recorded in increasing
// order, as Scan does.
long g_next_frame = 0;

// Must run once before RecordFrame. The clock and scripted input are installed before the game
// starts, so the game never sees real time. Returns false on a script parse error or a failed
// start, and the parse problem text is discarded.
bool StartPlaying() {
    std::string problem;
    if (!ParseInputScript(kScript, g_script, problem)) return false;
    SetClockSource(&kVirtualClock);
    UseScriptedInput(true);
    StartOptions start;
    start.headless = true;
    if (!StartGame(start)) return false;
    BeginMessageLoop();
    return true;
}

// One logic frame, drawn or not (the game plays the same either way).
bool PlayFrame(bool drawn) {
    // Set before the frame runs, so the whole frame is either drawn or skipped.
    SetDrawingEnabled(drawn);
    // The script is fed by logic frame index rather than by time, and it is applied before the
    // pending messages are dispatched.
    ApplyScriptFrame(g_script, static_cast<int>(g_next_frame));
    // Time advances before the frame runs, so each frame sees the clock kFrameMs later than the
    // previous one.
    g_virtual_ms += kFrameMs;
    int exit_code = 0;
    // False stops the callers' loops; the exit code is ignored.
    if (!DispatchPendingMessages(exit_code)) return false;
    RunFrame();
    // Incremented only after the frame has run, so a failed frame leaves the counter on that
    // frame.
    ++g_next_frame;
    return true;
}

// Plays undrawn up to `frame`, the last two frames drawn so that what the compositor keeps from frame to
// frame is there, and records the drawing of `frame`.
bool RecordFrame(long frame) {
    // Precondition: frame is at least g_next_frame. With a smaller frame the loop does nothing,
    // and the next unplayed frame is the one recorded.
    while (g_next_frame < frame) {
        // For frame 7373, frames 0..7370 are played undrawn and 7371 and 7372 are drawn, then 7373
        // itself is recorded below.
        if (!PlayFrame(g_next_frame >= frame - 2)) return false;
    }
    // Cleared before the recorder is installed, so the recording holds only this frame's calls.
    g_recorded.clear();
    SetDrawingRecorder(&kRecorder);
    const bool played = PlayFrame(true);
    // Removed straight away, so drawing in later frames does not append to the recording.
    SetDrawingRecorder(nullptr);
    // An empty recording counts as failure, since there would be nothing to replay or measure.
    return played && !g_recorded.empty();
}

// Pending messages are dispatched between destroying the window and ending the game; the exit code
// is ignored.
void StopPlaying() {
    DestroyMainWindow();
    int exit_code = 0;
    DispatchPendingMessages(exit_code);
    EndGame();
}

// Draws FIRST..LAST of the game and prints the frame whose drawing covers the most pixels.
int Scan(long first, long last) {
    // Returns 2 when first is below 1, when the range is empty, or when the game fails to start.
    if (first < 1 || last < first || !StartPlaying()) return 2;
    long busiest = -1;
    // Starts at 0 with busiest at -1, so if no frame covers anything, or the first frame already
    // fails, the printout shows frame -1.
    double most = 0;
    for (long frame = first; frame <= last; ++frame) {
        // The game stopping, or a frame with no calls, ends the scan early; the best frame found
        // so far is still printed.
        if (!RecordFrame(frame)) break;
        double covered = 0;
        for (const DrawCall& call : g_recorded) covered += CoveredPixels(call);
        // Strictly greater, so on a tie the earlier frame is kept.
        if (covered > most) {
            most = covered;
            busiest = frame;
        }
    }
    std::printf("busiest frame of %ld..%ld: %ld, covering %.0f pixels (%.1f screens)\n", first, last, busiest,
                most, most / (kFrameWidth * kFrameHeight));
    StopPlaying();
    return 0;
}

// Replays the recording through the compositor with the arguments it first received. The frame
// left from the previous iteration stays in place, because the recording begins with whatever
// clears the game issued.
void Compositor(benchmark::State& state) {
    for (auto _ : state) {
        for (const DrawCall& call : g_recorded) {
            switch (call.kind) {
                case DrawCall::Kind::Clear:
                    ClearFrame(call.color);
                    break;
                case DrawCall::Kind::Rect:
                    BlendFrameRect(call.left, call.top, call.right, call.bottom, call.color);
                    break;
                case DrawCall::Kind::Stretched:
                    DrawTextureStretched(call.texture, call.left, call.top, call.right, call.bottom,
                                         call.brightness);
                    break;
                case DrawCall::Kind::Quad:
                    DrawSpriteQuad(call.texture, call.quad);
                    break;
            }
        }
        // Reading one pixel keeps the compiler from discarding the drawing as unused.
        benchmark::DoNotOptimize(FramePixels()[0]);
    }
}

// The recorded textures' pictures, by texture.
std::map<const Texture*, Picture> g_pictures;

// Extracts one 8-bit channel of an ARGB word: shift 24 gives alpha, 16 red, 8 green and 0 blue.
Uint8 Channel(uint32_t argb, int shift) {
    return static_cast<Uint8>((argb >> shift) & 0xFF);
}

// The target surface, the software renderer and one static SDL texture per recorded picture are
// all built before the timed loop, so only the replay is measured.
void SdlSoftware(benchmark::State& state) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::map<const Texture*, SDL_Texture*> textures;
    for (const auto& [texture, picture] : g_pictures) {
        SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              picture.width, picture.height);
        // The pitch is width × 4 bytes, one 32-bit texel per pixel with no row padding.
        SDL_UpdateTexture(copy, nullptr, picture.pixels.data(), picture.width * 4);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        textures[texture] = copy;
    }
    // Makes rectangle fills blend by their alpha over the frame.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        for (const DrawCall& call : g_recorded) {
            switch (call.kind) {
                case DrawCall::Kind::Clear:
                    // Clear carries rgb only, so alpha is forced to 255.
                    SDL_SetRenderDrawColor(renderer, Channel(call.color, 16), Channel(call.color, 8),
                                           Channel(call.color, 0), 255);
                    SDL_RenderClear(renderer);
                    break;
                case DrawCall::Kind::Rect: {
                    SDL_SetRenderDrawColor(renderer, Channel(call.color, 16), Channel(call.color, 8),
                                           Channel(call.color, 0), Channel(call.color, 24));
                    // right and bottom already hold width and height, which is what SDL_FRect
                    // expects.
                    const SDL_FRect rect{static_cast<float>(call.left), static_cast<float>(call.top),
                                         static_cast<float>(call.right), static_cast<float>(call.bottom)};
                    SDL_RenderFillRectF(renderer, &rect);
                    break;
                }
                case DrawCall::Kind::Stretched: {
                    // The texture made before the loop; g_pictures, and so this map, holds every
                    // texture in the recording.
                    SDL_Texture* texture = textures[call.texture];
                    // Brightness becomes a grey colour modulation: 0.5 gives 127 on each channel,
                    // and values outside 0..1 are clamped first.
                    const auto level = static_cast<Uint8>(std::clamp(call.brightness, 0.0, 1.0) * 255.0);
                    SDL_SetTextureColorMod(texture, level, level, level);
                    // Reset to 255 because a quad earlier in the list may have left a lower alpha
                    // on the same SDL texture.
                    SDL_SetTextureAlphaMod(texture, 255);
                    const SDL_FRect dst{static_cast<float>(call.left), static_cast<float>(call.top),
                                        static_cast<float>(call.right - call.left),
                                        static_cast<float>(call.bottom - call.top)};
                    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
                    break;
                }
                case DrawCall::Kind::Quad: {
                    SDL_Texture* texture = textures[call.texture];
                    const SpriteQuad& q = call.quad;
                    // The tint multiplies the texels and the alpha byte becomes the texture's
                    // opacity; both stay set on the texture until the next call changes them.
                    SDL_SetTextureColorMod(texture, Channel(q.color, 16), Channel(q.color, 8),
                                           Channel(q.color, 0));
                    SDL_SetTextureAlphaMod(texture, Channel(q.color, 24));
                    const SDL_Rect src{q.src_left, q.src_top, q.src_width, q.src_height};
                    const SDL_FRect dst{static_cast<float>(q.x), static_cast<float>(q.y),
                                        static_cast<float>(q.src_width * q.scale_x),
                                        static_cast<float>(q.src_height * q.scale_y)};
                    // The centre is relative to the destination rectangle's top-left, which is
                    // where SDL turns about.
                    const SDL_FPoint centre{static_cast<float>(q.centre_x), static_cast<float>(q.centre_y)};
                    SDL_RenderCopyExF(renderer, texture, &src, &dst,
                                      q.angle_radians * 180.0 / std::numbers::pi, &centre, SDL_FLIP_NONE);
                    break;
                }
            }
        }
        // Flushes any batched commands, so all of the drawing happens inside the timed iteration.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(target->pixels)[0]);
    }
    // Teardown after timing: the textures are destroyed before the renderer that made them.
    for (const auto& entry : textures) SDL_DestroyTexture(entry.second);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Where a quad lands: the bounding box of its four turned corners, clipped to the frame.
struct Box {
    // Half-open pixel box: x0 and y0 are included, x1 and y1 are excluded, and the box is empty
    // when x1 ≤ x0 or y1 ≤ y0.
    int x0, y0, x1, y1;
};
Box QuadBox(const SpriteQuad& q) {
    const double w = q.src_width * q.scale_x, h = q.src_height * q.scale_y;
    const double c = std::cos(q.angle_radians), s = std::sin(q.angle_radians);
    // The scaled cell's corners in its own space, before turning.
    const std::pair<double, double> corners[] = {{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}};
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [px, py] : corners) {
        // Each corner is turned about (centre_x, centre_y), measured from the quad's top-left,
        // then moved to (q.x, q.y); at angle 0 a 32 × 32 quad at (100, 50) spans 100..132 across.
        const double dx = px - q.centre_x, dy = py - q.centre_y;
        const double x = q.x + q.centre_x + c * dx - s * dy;
        const double y = q.y + q.centre_y + s * dx + c * dy;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Floor and ceil widen the box to whole pixels, so partly covered edges are kept; clipping can
    // leave the box empty for a quad outside the frame.
    return {std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))),
            std::min(kFrameWidth, static_cast<int>(std::ceil(x1))),
            std::min(kFrameHeight, static_cast<int>(std::ceil(y1)))};
}

// The frame buffer is owned by the vector and the target only wraps it; only the per-call fills,
// views and masks are created inside the timed loop.
void BarePixman(benchmark::State& state) {
    std::vector<uint32_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameWidth, kFrameHeight, frame.data(), kFrameWidth * 4);
    // Builds a solid fill from ARGB, widening each channel to 16 bits and premultiplying by alpha.
    // Alpha 0x80 becomes 0x8080, and red 0xFF becomes 0xFF × 0x8080 / 255 = 0x8080.
    const auto solid = [](uint32_t argb) {
        const auto a = static_cast<uint16_t>((argb >> 24) * 0x101u);
        const auto scaled = [&](int shift) {
            return static_cast<uint16_t>(((argb >> shift) & 0xFF) * a / 255);
        };
        const pixman_color_t colour{scaled(16), scaled(8), scaled(0), a};
        return pixman_image_create_solid_fill(&colour);
    };
    for (auto _ : state) {
        for (const DrawCall& call : g_recorded) {
            if (call.kind == DrawCall::Kind::Clear) {
                // Clear is opaque: alpha is forced to 0xFF and SRC replaces every pixel.
                pixman_image_t* fill = solid(0xFF000000u | call.color);
                pixman_image_composite32(PIXMAN_OP_SRC, fill, nullptr, target, 0, 0, 0, 0, 0, 0, kFrameWidth,
                                         kFrameHeight);
                pixman_image_unref(fill);
            } else if (call.kind == DrawCall::Kind::Rect) {
                pixman_image_t* fill = solid(call.color);
                // Rectangles blend with OVER, and their double coordinates are truncated to whole
                // pixels, so 10.7 becomes 10.
                pixman_image_composite32(PIXMAN_OP_OVER, fill, nullptr, target, 0, 0, 0, 0,
                                         static_cast<int>(call.left), static_cast<int>(call.top),
                                         static_cast<int>(call.right), static_cast<int>(call.bottom));
                pixman_image_unref(fill);
            } else if (call.kind == DrawCall::Kind::Stretched) {
                // The picture fetched in main; its pixels are wrapped by a new image on each call
                // rather than copied.
                Picture& picture = g_pictures[call.texture];
                pixman_image_t* view = pixman_image_create_bits(
                    PIXMAN_a8r8g8b8, picture.width, picture.height, picture.pixels.data(), picture.width * 4);
                // Maps frame pixels to texels by subtracting the destination's top-left, then
                // scaling by picture size over destination size; a 320-texel-wide picture
                // stretched to 640 pixels scales x by 0.5.
                pixman_f_transform to_texture{};
                pixman_f_transform_init_translate(&to_texture, -call.left, -call.top);
                pixman_f_transform_scale(&to_texture, nullptr, picture.width / (call.right - call.left),
                                         picture.height / (call.bottom - call.top));
                pixman_transform fixed{};
                pixman_transform_from_pixman_f_transform(&fixed, &to_texture);
                pixman_image_set_transform(view, &fixed);
                pixman_image_set_filter(view, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                // SRC over the whole frame, so the background costs one full-frame pass.
                pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, target, 0, 0, 0, 0, 0, 0, kFrameWidth,
                                         kFrameHeight);
                pixman_image_unref(view);
                // Dimming is a second pass that composites black OVER the frame with alpha 1 −
                // brightness; brightness 0.6 gives alpha 102.
                if (call.brightness < 1.0) {
                    const auto shade =
                        static_cast<uint32_t>((1.0 - std::max(call.brightness, 0.0)) * 255.0 + 0.5);
                    pixman_image_t* black = solid(shade << 24);
                    pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, target, 0, 0, 0, 0, 0, 0,
                                             kFrameWidth, kFrameHeight);
                    pixman_image_unref(black);
                }
            } else {
                const SpriteQuad& q = call.quad;
                Picture& picture = g_pictures[call.texture];
                // The box decides both whether the quad is drawn and which area is composited.
                const Box box = QuadBox(q);
                if (box.x1 <= box.x0 || box.y1 <= box.y0) continue;
                // Wraps the cell in place: the start is offset to (src_left, src_top) and the
                // stride stays the whole picture's, so no texels are copied.
                pixman_image_t* cell = pixman_image_create_bits(
                    PIXMAN_a8r8g8b8, q.src_width, q.src_height,
                    picture.pixels.data() + static_cast<size_t>(q.src_top) * picture.width + q.src_left,
                    picture.width * 4);
                // Unscaled, unturned quads get no transform and no filter; any other quad is
                // mapped back into the cell with bilinear filtering.
                const bool moved = q.scale_x != 1.0 || q.scale_y != 1.0 || q.angle_radians != 0.0;
                if (moved) {
                    pixman_f_transform to_cell{};
                    // Frame to cell: move the turn centre to the origin, turn by the negative
                    // angle, move back by the centre, then undo the scale.
                    pixman_f_transform_init_translate(&to_cell, -(q.x + q.centre_x), -(q.y + q.centre_y));
                    pixman_f_transform_rotate(&to_cell, nullptr, std::cos(-q.angle_radians),
                                              std::sin(-q.angle_radians));
                    pixman_f_transform_translate(&to_cell, nullptr, q.centre_x, q.centre_y);
                    pixman_f_transform_scale(&to_cell, nullptr, 1.0 / q.scale_x, 1.0 / q.scale_y);
                    pixman_transform fixed{};
                    pixman_transform_from_pixman_f_transform(&fixed, &to_cell);
                    pixman_image_set_transform(cell, &fixed);
                    pixman_image_set_filter(cell, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                }
                // Only the alpha byte is used and the tint is ignored; widened to 16 bits, 0xC0
                // becomes 0xC0C0.
                const auto a = static_cast<uint16_t>((q.color >> 24) * 0x101u);
                const pixman_color_t opacity{0, 0, 0, a};
                // Fully opaque quads are composited with no mask.
                pixman_image_t* mask = a == 0xFFFF ? nullptr : pixman_image_create_solid_fill(&opacity);
                // An untransformed cell is read from the box's offset inside the quad, so a quad
                // at x = -10 clipped to box.x0 = 0 reads from cell x 10. A transformed cell is
                // addressed in frame coordinates, which its transform maps into the cell.
                const int sx = moved ? box.x0 : box.x0 - static_cast<int>(q.x);
                const int sy = moved ? box.y0 : box.y0 - static_cast<int>(q.y);
                pixman_image_composite32(PIXMAN_OP_OVER, cell, mask, target, sx, sy, 0, 0, box.x0, box.y0,
                                         box.x1 - box.x0, box.y1 - box.y0);
                pixman_image_unref(cell);
                if (mask != nullptr) pixman_image_unref(mask);
            }
        }
        benchmark::DoNotOptimize(frame[0]);
    }
    pixman_image_unref(target);
}

// Prints nothing unless all three medians are positive, that is, unless every benchmark ran. Both
// ratios divide the compositor's time, so 0.5 means it took half as long.
void PrintFigures(const MedianReporter& reporter) {
    const double ours = reporter.Median("compositor");
    const double sdl = reporter.Median("sdl_software");
    const double floor = reporter.Median("bare_pixman");
    if (ours <= 0 || sdl <= 0 || floor <= 0) return;
    std::printf(
        "frame %ld, %zu drawing calls; medians (CPU): compositor %.3f ms, SDL software %.3f ms, bare pixman "
        "%.3f ms; compositor / SDL = %.2f, compositor / bare pixman = %.2f\n",
        kBusiestFrame, g_recorded.size(), ours, sdl, floor, ours / sdl, ours / floor);
}

}  // namespace

int main(int argc, char** argv) {
    // Dummy drivers let the game and SDL run with no display or sound device; the final 0 keeps
    // any value already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game runs from the folder named by a build-time macro; it fails with exit code 1 if the
    // folder is missing.
    if (chdir(KORO_DIST_GAME) != 0) {
        std::fprintf(stderr, "busy_frame_bench: no game folder %s\n", KORO_DIST_GAME);
        return 1;
    }
    // Scan mode returns its own code before any benchmark is set up.
    if (argc == 4 && std::strcmp(argv[1], "--scan") == 0) return Scan(std::atol(argv[2]), std::atol(argv[3]));
    if (!StartPlaying() || !RecordFrame(kBusiestFrame)) {
        std::fprintf(stderr, "busy_frame_bench: the game did not reach frame %ld\n", kBusiestFrame);
        return 1;
    }
    // Each texture's picture is fetched once, before timing, for the SDL and pixman replays.
    for (const DrawCall& call : g_recorded) {
        if (call.texture != nullptr && g_pictures.count(call.texture) == 0)
            g_pictures[call.texture] = TexturePicture(call.texture);
    }
    // PrintFigures looks up the results by these same three names.
    benchmark::RegisterBenchmark("compositor", Compositor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sdl_software", SdlSoftware)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_pixman", BarePixman)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter);
    benchmark::Shutdown();
    // The game is stopped only after every replay has run, because the recorded calls point at its
    // textures.
    StopPlaying();
    return 0;
}

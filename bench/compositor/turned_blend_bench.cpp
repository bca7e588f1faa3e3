// A turned picture blended over the frame, as the title's turning disc is every frame: a soft-edged disc
// of 240 × 240 texels on a 512 × 512 sheet, drawn at a new angle each time into a 640 × 480 frame.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/platform/turned_blend.h"

namespace {

constexpr int kSheet = 512;
constexpr int kDisc = 240;

std::vector<uint32_t> DiscSheet() {
    std::vector<uint32_t> sheet(static_cast<size_t>(kSheet) * kSheet, 0);
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            const double d = std::hypot(x - kDisc / 2 + 0.5, y - kDisc / 2 + 0.5);
            const auto a = static_cast<uint32_t>(std::clamp((kDisc / 2 - d) * 255, 0.0, 255.0));
            const uint32_t r = (static_cast<uint32_t>(x) * a / kDisc) & 0xFF,
                           g = (static_cast<uint32_t>(y) * a / kDisc) & 0xFF;
            sheet[static_cast<size_t>(y) * kSheet + x] = a << 24 | r << 16 | g << 8 | (a / 2);
        }
    }
    return sheet;
}

void TurnedDisc(benchmark::State& state) {
    const std::vector<uint32_t> sheet = DiscSheet();
    std::vector<uint32_t> frame(640 * 480, 0xFF406080u);
    const TexelView picture{sheet.data(), kDisc, kDisc, kSheet};
    double angle = 0;
    for (auto _ : state) {
        // Frame to texels: about the disc's centre at (320, 240), turned by -angle.
        const double c = std::cos(angle), s = std::sin(angle);
        pixman_transform to_texels;
        pixman_transform_init_identity(&to_texels);
        const auto fixed = [](double v) { return pixman_double_to_fixed(v); };
        to_texels.matrix[0][0] = fixed(c);
        to_texels.matrix[0][1] = fixed(s);
        to_texels.matrix[0][2] = fixed(kDisc / 2.0 - c * 320 - s * 240);
        to_texels.matrix[1][0] = fixed(-s);
        to_texels.matrix[1][1] = fixed(c);
        to_texels.matrix[1][2] = fixed(kDisc / 2.0 + s * 320 - c * 240);
        BlendTurnedTexels(picture, to_texels, 255, PixelSpan{frame.data(), 640, 150, 70, 490, 410});
        benchmark::DoNotOptimize(frame.data());
        angle += 0.013;
    }
}
BENCHMARK(TurnedDisc)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

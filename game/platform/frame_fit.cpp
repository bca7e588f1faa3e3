/*
 * Computes where the 640 × 480 frame sits, letterboxed, on an output, and maps output points back
 * through that placement.
 */
#include "game/platform/frame_fit.h"

#include <algorithm>
#include <cmath>

#include "game/platform/compositor.h"

FrameFit FitFrame(int output_width, int output_height) {
    FrameFit fit;
    // Wider than 4:3 gives bars left and right, narrower bars above and below.
    if (output_width * kFrameHeight >= output_height * kFrameWidth) {
        fit.height = output_height;
        // Example: 1920 × 1080 is wider than 4:3, so the height is 1080, the width 1440 and left
        // (1920 − 1440) / 2 = 240.
        fit.width = output_height * kFrameWidth / kFrameHeight;
    } else {
        fit.width = output_width;
        fit.height = output_width * kFrameHeight / kFrameWidth;
    }
    fit.left = (output_width - fit.width) / 2;
    fit.top = (output_height - fit.height) / 2;
    return fit;
}

int LargestFrameScale(int area_width, int area_height) {
    return std::max(1, std::min(area_width / kFrameWidth, area_height / kFrameHeight));
}

FramePoint OutputToFrame(const FrameFit& fit, int x, int y) {
    if (fit.width <= 0 || fit.height <= 0) return FramePoint{x, y};
    const auto back = [](int offset, int size, int frame_size) {
        // This uses floor, not truncation, so offset −1 at width 1440 gives −1 rather than 0,
        // which keeps points on a bar off the frame.
        return static_cast<int>(std::floor(static_cast<double>(offset) * frame_size / size));
    };
    return FramePoint{back(x - fit.left, fit.width, kFrameWidth),
                      back(y - fit.top, fit.height, kFrameHeight)};
}

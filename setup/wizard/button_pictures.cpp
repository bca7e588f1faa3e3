/*
 * Builds the normal, highlighted and unavailable looks in one pass over the mask's area. Each
 * background channel is blended with the matching byte of the button colour, weighted by the
 * mask's red, green and blue values.
 */
#include "setup/wizard/button_pictures.h"

#include <algorithm>

KMenuPictures ComposeMenuPictures(const QImage& background, const QImage& mask, std::uint32_t button_colour) {
    KMenuPictures pictures;
    pictures.normal = background.convertToFormat(QImage::Format_RGB888);
    pictures.highlighted = pictures.normal.copy();
    pictures.unavailable = pictures.normal.copy();
    QImage rgb_mask = mask.convertToFormat(QImage::Format_RGB888);

    // Only the part that the mask, the background and the 120-pixel limit all share is painted, so
    // neither image is read past its edge.
    int width = std::min({kButtonMaskSize, rgb_mask.width(), pictures.normal.width()});
    int height = std::min({kButtonMaskSize, rgb_mask.height(), pictures.normal.height()});
    for (int y = 0; y < height; ++y) {
        const uchar* m = rgb_mask.constScanLine(y);
        uchar* n = pictures.normal.scanLine(y);
        uchar* h = pictures.highlighted.scanLine(y);
        uchar* u = pictures.unavailable.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int r = m[3 * x];
            const int g = m[3 * x + 1];
            const int b = m[3 * x + 2];
            // Bytes of an RGB888 pixel run red, green, blue: the same order as the colour's bytes.
            for (int c = 0; c < 3; ++c) {
                // When c is 0 this takes the colour's low byte, red, for the pixel's red byte.
                const int k = static_cast<int>((button_colour >> (8 * c)) & 0xFF);
                const int i = 3 * x + c;
                // Red darkens the background, then green mixes in the colour. With r 255 and g 0
                // the pixel turns black; with g 255 it becomes the colour k.
                const int normal = ((255 - r) * n[i] / 255 * (255 - g) + k * g) / 255;
                n[i] = static_cast<uchar>(normal);
                // Blue pulls toward white: b 255 gives 255, and b 0 keeps the normal value.
                h[i] = static_cast<uchar>((normal * (255 - b) + b * 255) / 255);
                // Red is ignored here. Green fades the background and adds half the colour, so g
                // 255 gives about k/2.
                u[i] = static_cast<uchar>(((255 - g) * u[i] + (k * g) / 2) / 255);
            }
        }
    }
    return pictures;
}

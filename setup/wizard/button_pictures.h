#pragma once
// The menu's three looks, made once from the background and the button mask. The mask's green channel
// is the lettering, red a shadow around it and blue a glow.

#include <QImage>
#include <cstdint>

struct KMenuPictures {
    QImage normal;
    QImage highlighted;
    QImage unavailable;
};

// The mask covers the top-left 120 x 120 pixels; the rest of the background is left as it is.
inline constexpr int kButtonMaskSize = 120;

// Paints the lettering over background in button_colour (0x00BBGGRR): normal, lightened by the glow, and
// at half strength without shadow. All three pictures are 24-bit RGB.
KMenuPictures ComposeMenuPictures(const QImage& background, const QImage& mask, std::uint32_t button_colour);

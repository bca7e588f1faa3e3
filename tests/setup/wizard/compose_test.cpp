// The three looks of the menu buttons, checked on chosen mask pixels against values worked out by hand.

#include <gtest/gtest.h>

#include "setup/wizard/button_pictures.h"

namespace {

struct MaskCase {
    const char* what;
    int x;
    QRgb mask;
    QRgb normal;
    QRgb highlighted;
    QRgb unavailable;
};

TEST(ComposeMenuPictures, FollowsTheMaskOnChosenPixels) {
    // A grey background of 100 and the yellow button colour (red 255, green 255, blue 0).
    QImage background(130, 130, QImage::Format_Indexed8);
    background.setColorTable({qRgb(100, 100, 100)});
    background.fill(0);
    QImage mask(120, 120, QImage::Format_RGB888);
    mask.fill(Qt::black);

    const MaskCase cases[] = {
        // Nothing in the mask: the background everywhere, the highlight adds nothing.
        {"empty", 0, qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(100, 100, 100), qRgb(100, 100, 100)},
        // Full lettering: the button colour, and half of it (255 x 255 / 2 / 255 = 127) when unavailable.
        {"lettering", 1, qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(255, 255, 0), qRgb(127, 127, 0)},
        // Glow only: (100 x 55 + 200 x 255) / 255 = 221 in the highlight.
        {"glow", 2, qRgb(0, 0, 200), qRgb(100, 100, 100), qRgb(221, 221, 221), qRgb(100, 100, 100)},
        // Shadow only: (255 - 100) x 100 / 255 = 60, times 255, / 255 = 60; the unavailable look has none.
        {"shadow", 3, qRgb(100, 0, 0), qRgb(60, 60, 60), qRgb(60, 60, 60), qRgb(100, 100, 100)},
        // Everything at once, truncating at each division:
        // normal (245 x 100 / 255 = 96) x 235 + 255 x 20 = 27660 / 255 = 108, or 22560 / 255 = 88 for blue;
        // highlight (108 x 225 + 30 x 255) / 255 = 125, (88 x 225 + 7650) / 255 = 107;
        // unavailable (235 x 100 + 2550) / 255 = 102, 23500 / 255 = 92.
        {"mixed", 4, qRgb(10, 20, 30), qRgb(108, 108, 88), qRgb(125, 125, 107), qRgb(102, 102, 92)},
    };
    for (const MaskCase& c : cases) mask.setPixel(c.x, 7, c.mask);
    // Outside the 120 x 120 corner the background stays even where it would be painted.
    mask.setPixel(119, 119, qRgb(0, 255, 255));

    KMenuPictures pictures = ComposeMenuPictures(background, mask, 0x00FFFF);
    ASSERT_EQ(pictures.normal.format(), QImage::Format_RGB888);
    ASSERT_EQ(pictures.normal.size(), QSize(130, 130));
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictures.normal.pixel(c.x, 7), c.normal);
        EXPECT_EQ(pictures.highlighted.pixel(c.x, 7), c.highlighted);
        EXPECT_EQ(pictures.unavailable.pixel(c.x, 7), c.unavailable);
    }
    EXPECT_EQ(pictures.normal.pixel(119, 119), qRgb(255, 255, 0));
    for (const QImage* look : {&pictures.normal, &pictures.highlighted, &pictures.unavailable}) {
        EXPECT_EQ(look->pixel(120, 119), qRgb(100, 100, 100));
        EXPECT_EQ(look->pixel(5, 125), qRgb(100, 100, 100));
    }
}

}  // namespace

/*
 * Centres the name at x 128, with one icon ending 8 px left of the name and the other starting 8
 * px right of it.
 */
#include "game/widgets/goods_heading.h"

#include <cstdint>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/rules/records.h"

void DrawGoodsHeading(int kind) {
    const int32_t icon = kFirstKindIconSprite + KindIndex(kind);
    const int32_t label = kFirstGoodsNameSprite + KindIndex(kind);
    const int32_t label_half = g_sprites[label].width / 2;
    DrawSprite(icon, 120 - g_sprites[icon].width - label_half, 8);
    DrawSprite(icon, label_half + 136, 8);
    DrawSprite(label, 128 - label_half, 24);
}

#include "game/widgets/turn_banner.h"

#include <cstdint>

#include "game/data/language.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/rules/game_state.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kGap = 16;
constexpr int32_t kLineY = 352;

// The English "'s turn!" hangs on the name it follows, which sits against the right of its cell; the
// outlines and the label's own margin already leave a little room, so it even moves in a few pixels.
constexpr int32_t kEnglishGap = -3;
int32_t GapAfterName() {
    return g_language == Language::English ? kEnglishGap : kGap;
}

int32_t Width(int32_t sprite) {
    return g_sprites[sprite].width;
}

// A person's turn names the player label first; the computer's only the character.
void DrawBanner(Task*) {
    const int player = CurrentPlayer();
    const Player& record = PlayerRecord(player);
    const int32_t name = kFirstCharacterNameSprite + record.character;
    const int32_t name_and_turn =
        Width(kFirstCharacterNameSprite) + Width(kTurnLabelSprite) + kGap + GapAfterName();
    int32_t left = 0;
    if (record.human != 0) {
        left = 320 - (name_and_turn + Width(kFirstPlayerLabelSprite)) / 2;
        DrawSprite(kFirstPlayerLabelSprite + player, left, kLineY);
        left += Width(kFirstPlayerLabelSprite) + kGap;
    } else {
        left = 320 - name_and_turn / 2;
    }
    DrawSprite(name, left, kLineY);
    DrawSprite(kTurnLabelSprite, left + Width(kFirstCharacterNameSprite) + GapAfterName(), kLineY);
}

}  // namespace

Task* CreateTurnBanner() {
    PlayMusic(kMusicTurn);
    return MakeTask({.group = kGroupScene,
                     .x = 32000,
                     .y = 20000,
                     .w1 = 240.0,
                     .counter = 2,
                     .life = 10,
                     .priority = kOrderTurnBanner,
                     .on_update = KeepAlive,
                     .on_draw = DrawBanner});
}

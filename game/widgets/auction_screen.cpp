/*
 * Draws the parts the auction screens share. DrawAuctionBackdrop serves as an on_draw and reads
 * the countdown from the task's w4. DrawBidder puts each player's label, figure and money in that
 * player's 128-pixel column from ColumnLeft.
 */
#include "game/widgets/auction_screen.h"

#include <algorithm>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/rules/auction.h"
#include "game/rules/game_state.h"
#include "game/tasks/task_list.h"

// Player 0 starts at x 72 and player 3 at 456.
int32_t ColumnLeft(int player) {
    return 72 + 128 * player;
}

double& Countdown(Task* task) {
    return task->w4;
}

void DrawAuctionBackdrop(Task* task) {
    FillRect(0, 0, 640, 480, 0.0, 0.0, 0.0, 1.0);
    // A negative countdown draws no bar; otherwise the bar rises from y 352 by one pixel per unit,
    // so 250 spans y 102 to 352.
    const int32_t left = std::max(static_cast<int32_t>(Countdown(task)), 0);
    FillRect(592, 352 - left, 32, left, 1.0, 1.0, 1.0, 1.0);
    for (int p = 0; p < kPlayers; ++p) {
        ColourTint colour{1.0, 1.0, 1.0};
        PlayerColourTint(p, colour);
        FillRect(80 + 128 * p, 64, 112, 352, colour.red, colour.green, colour.blue, 0.25);
    }
}

void DrawPrice(int32_t x, int32_t y, int32_t price, int32_t alignment) {
    const DrawnRect drawn = DrawNumber(x, y, price, alignment);
    DrawSprite(kMoneySprite, drawn.left, y);
}

void DrawBidder(int player, int32_t y, bool sells) {
    const int32_t x0 = ColumnLeft(player);
    if (sells)
        DrawSpriteAlpha(kSellerLabelSprite, x0, 156, 64);
    else
        DrawSpriteAlpha(kBuyerLabelSprite, x0, 264, 64);
    const BidRecord& record = BidOf(player);
    // Frame 0 while the counter is 0; otherwise frames 1 and 2 alternate every 8 counts: counter 5
    // gives 1, 12 gives 2, 16 gives 1.
    const int32_t frame = record.press_counter == 0 ? 0 : 1 + (record.press_counter % 16) / 8;
    DrawSprite(kFirstFigureSprite + kFigureFrames * PlayerRecord(player).character + frame, x0 + 40, y);
    DrawPrice(x0 + 56, 416, PlayerRecord(player).money, 0);
}

/*
 * Stores each new auction countdown value in g_auction and plays a tick sound when the value is
 * one of the listed marks, from 250 down to 0.
 */
#include "game/widgets/auction_countdown.h"

#include <algorithm>
#include <array>

#include "game/rules/auction.h"
#include "game/widgets/countdown_sound.h"

namespace {
constexpr std::array<int32_t, 12> kTickValues = {250, 200, 150, 120, 90, 70, 50, 40, 30, 20, 10, 0};
}

void TickAuctionCountdown(int32_t value) {
    if (std::find(kTickValues.begin(), kTickValues.end(), value) != kTickValues.end()) PlayCountdownTick();
    g_auction.countdown = value;
}

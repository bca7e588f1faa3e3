#pragma once
// The countdown of the auction scenes: records the time left for the bidders and sounds a tick at the
// marked values.

#include <cstdint>

void TickAuctionCountdown(int32_t value);

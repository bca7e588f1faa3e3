#pragma once
// Hiring pinkies from the catalogue, giving them back, and the pool of pinkies the town can offer.

// Takes a random free pinky (records 0..71) out of the catalogue and makes it the held pinky. False,
// with nothing drawn or changed, when every pinky is taken. Money, pool and pending action are the
// caller's, who checks beforehand that the hire is allowed.
bool HirePinky();

enum class PinkyRefund { kNone, kHalfPrice };

// Gives the held pinky back: its catalogue record is free again, the pool gains one, the pending action
// (and with it any building carried) is dropped and the held pinky cleared. At the street counter the
// current player gets half the hiring price back. When nothing real is held (a cleared pinky) no record
// is freed, the pool stays and nothing is refunded. Returns whether a pinky went back.
bool ReturnHeldPinky(PinkyRefund refund);

// At the round summary, from the second round on: the pool is topped up towards 16, each new pinky
// costing the market one or two units of goods 13, for as long as it holds more than one.
void RefillPinkyPool();

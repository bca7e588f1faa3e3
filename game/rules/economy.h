#pragma once
// The town's economy: market prices, the players' demand for goods, worth and ranking, and the income
// at the end of a building turn.

#include <cstdint>
#include <optional>

// What a building of each kind costs (0 for anything that is not a kind 11..14).
int BuildingPrice(int kind);
// How much a building of each kind adds to its owner's demand for goods 12 (0 for none or a crater).
double DemandWeight(int kind);

// Unit price for a market holding `supply` against its base: it rises with the square of a shortfall
// and falls with an excess, never below half the base price; sensitivity 0 keeps the base price.
int PriceFor(int supply, int base_supply, int base_price, int sensitivity);
// This round's prices of all four goods kinds, with a random surcharge on goods 11, 12 or 13 when the
// market has run short of them (the shortage flags say which). Goods 14 are priced from a random supply.
void RecomputePrices();

// Every player's demand for goods 11 and 12, from the character and the lots the player owns.
void RecomputeDemand();

// A player's holdings at today's prices. Players outside 0..3 are a caller bug (reported, player 0).
int32_t GoodsValue(int player);
int32_t LandValue(int player);
int32_t Worth(int player);  // money + goods + land

// Ranks the four players by worth, richest first; equal worth goes to the lower player number.
void ComputeRanking();

// Pays the current player the income of a finished building turn (50..59 plus a third of the income
// bonus) and returns it. Showing it, the pause and the next turn are the caller's.
int PayTurnIncome();

struct PriceFigures {
    int32_t price;
    int32_t percent;  // of the base price
};
// For the computer players' judgement: 1 goods 13, 2 goods 14, 3 goods 11, 4 goods 12; nothing for
// any other number.
std::optional<PriceFigures> PriceRatio(int which);

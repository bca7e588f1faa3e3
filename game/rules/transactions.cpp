/*
 * Applies money, goods, lot and pinky changes to the records through the game-state accessors. The
 * verbs that can refuse test every condition before they write, so a refused call changes nothing.
 * Goods stocks are indexed by kind - 11, which is why the goods verbs test the kind first.
 */
#include "game/rules/transactions.h"

#include <array>

#include "game/rules/board.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_hiring.h"

namespace {

constexpr int32_t kSpotFee = 12;

int32_t& StockOf(int player, int kind) {
    return PlayerRecord(player).stock[static_cast<size_t>(KindIndex(kind))];
}

// What each event spot outcome gives: money and goods 11, 12, 13.
struct SpotGift {
    int32_t money;
    std::array<int32_t, 3> goods;
};
constexpr std::array<SpotGift, 10> kSpotGifts = {{
    {0, {0, 0, 0}},
    {5, {0, 0, 0}},
    {0, {3, 0, 0}},
    {0, {0, 0, 0}},
    {0, {0, 1, 0}},
    {0, {0, 3, 0}},
    {0, {1, 0, 0}},
    {0, {3, 0, 0}},
    {0, {0, 0, 1}},
    {0, {0, 0, 3}},
}};

}  // namespace

int32_t GoodsStock(int player, int kind) {
    return IsKind(kind) ? StockOf(player, kind) : 0;
}

void RecordAuctionStartStocks(int kind) {
    for (int p = 0; p < kPlayers; ++p) AuctionStartStock(p) = GoodsStock(p, kind);
}

bool TradeGoodsUnit(int kind, int seller, int32_t seller_price, int buyer, int32_t buyer_price) {
    if (!IsKind(kind)) return false;
    const bool seller_is_player = seller >= 0, buyer_is_player = buyer >= 0;
    const bool seller_has = seller_is_player && StockOf(seller, kind) > 0;
    const bool buyer_pays = buyer_is_player && PlayerRecord(buyer).money >= buyer_price;
    // Two players need both the unit and the money. A player selling to the market needs only the
    // unit, the market selling needs the buyer's money and a unit of supply, and two market sides
    // pass no test. E.g. seller 0 at 30 and buyer 2 at 35: player 0 gains 30 and player 2 pays 35.
    if (seller_is_player && buyer_is_player) {
        if (!seller_has || !buyer_pays) return false;
    } else if (seller_has) {
        SetMarketSupply(kind, MarketSupplyOf(kind) + 1);
    } else if (buyer_pays && MarketSupplyOf(kind) > 0) {
        SetMarketSupply(kind, MarketSupplyOf(kind) - 1);
    } else {
        return false;
    }
    if (seller_is_player) {
        --StockOf(seller, kind);
        PlayerRecord(seller).money += seller_price;
    }
    if (buyer_is_player) {
        ++StockOf(buyer, kind);
        PlayerRecord(buyer).money -= buyer_price;
    }
    return true;
}

bool ClaimLot(int lot, int player) {
    if (lot < 0 || lot >= kLots || LotOwner(lot) != -1) return false;
    SetLotOwner(lot, player);
    return true;
}

bool SellLot(int lot, int buyer, int seller, int32_t price) {
    if (buyer < 0 || PlayerRecord(buyer).money < price) return false;
    Lot& record = LotRecord(lot);
    record.value = price;
    record.owner = buyer;
    PlayerRecord(buyer).money -= price;
    if (seller >= 0) PlayerRecord(seller).money += price;
    return true;
}

bool BuyBuilding(int player, int kind) {
    if (!IsKind(kind) || (kind == kLastKind && GameView().game_level != 2)) return false;
    Player& buyer = PlayerRecord(player);
    const int price = BuildingPrice(kind);
    if (buyer.money < price) return false;
    buyer.money -= price;
    return true;
}

bool BuyPinky(int player) {
    Player& buyer = PlayerRecord(player);
    const int price = PinkyPrice();
    // Short-circuit order: HirePinky runs only after the price and pool checks pass, so no pinky
    // is drawn for a player who cannot pay, and a failed hire takes no money.
    if (price > buyer.money || GameView().pinky_pool <= 0 || !HirePinky()) return false;
    buyer.money -= price;
    AdjustPinkyPool(-1);
    return true;
}

void PaySpotFee(int player) {
    // The purse is not checked, so money 0..11 becomes -12..-1, the lowest money the save check
    // accepts.
    PlayerRecord(player).money -= kSpotFee;
}

void GiveSpotOutcome(int player, int outcome) {
    if (outcome < 0 || outcome >= static_cast<int>(kSpotGifts.size())) return;
    const SpotGift& gift = kSpotGifts[static_cast<size_t>(outcome)];
    Player& record = PlayerRecord(player);
    record.money += gift.money;
    // Goods land in stock[0..2], kinds 11..13, so no outcome gives kind 14. Outcome 5, for
    // instance, adds 3 to goods 12.
    for (size_t k = 0; k < gift.goods.size(); ++k) record.stock[k] += gift.goods[k];
}

bool SwapCarriedWithLot(int lot) {
    const int carried = PendingAction();
    const int standing = LotBuilding(lot);
    // Any nonzero building on the lot, the crater included, is swapped out even when the carried
    // value lies outside 10..19.
    if (standing == 0 && !(carried >= 10 && carried <= 19)) return false;
    SetLotBuilding(lot, carried);
    SetPendingAction(standing);
    const LotCell cell = LotCoordinates(lot);
    // standing and from_lot are read before the writes, so each side gets the other's old value.
    const Pinky from_lot = LotPinky(cell.column, cell.row);
    SetLotPinky(cell.column, cell.row, HeldPinky());
    SetHeldPinky(from_lot);
    return true;
}

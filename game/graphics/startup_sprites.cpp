/*
 * Fills the sprite table once at start-up with the game's fixed rectangles. DefineStartUpSprites
 * first defines and tints the four lot-colour markers, then the figure frames of five characters
 * from two loops, then every run of evenly spaced cells, then each single rectangle. Each entry
 * goes through DefineSpriteEx, so a number given twice keeps its last rectangle and is untinted.
 * Runs and singles are constant tables, so adding a sprite means adding a row here and its name in
 * the sprite catalogue.
 */
#include "game/graphics/startup_sprites.h"

#include <cstdint>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"

namespace {

// One fixed rectangle: sprite number, texture slot, source rectangle in texels and hot-spot offset
// in pixels.
struct Definition {
    int32_t sprite, slot, left, top, width, height, offset_x, offset_y;
};

// Single rectangles, in the order they are defined.
constexpr Definition kDefinitions[] = {
    // The common sheet (slot 1).
    {kPointerSprite, 1, 0, 0, 16, 16, 0, 0},  // mouse pointer
    {kSelectionFrameSprite, 1, 256, 64, 64, 64, 0, 0},
    {kFirstKindIconSprite, 1, 0, 128, 32, 32, 0, 0},
    {kFirstKindIconSprite + 1, 1, 32, 128, 32, 32, 0, 0},
    {kFirstKindIconSprite + 2, 1, 64, 128, 32, 32, 0, 0},
    {kFirstKindIconSprite + 3, 1, 63, 160, 32, 32, 0, 0},  // one pixel left of its neighbours' grid
    {kRemodelMarkSprite, 1, 64, 96, 32, 32, 0, 0},
    {kSaleMarkSprite, 1, 64, 192, 32, 32, 0, 0},
    {kSpareIconSprite, 1, 160, 0, 32, 32, 0, 0},
    {kTimesSprite, 1, 224, 32, 16, 32, 0, 0},
    {kFirstSpareSquareSprite, 1, 0, 32, 32, 32, 0, 0},
    {kFirstSpareSquareSprite + 1, 1, 0, 32, 32, 32, 0, 0},
    {kFirstSpareSquareSprite + 2, 1, 0, 32, 32, 32, 0, 0},
    {kSpareFrameSprite, 1, 384, 64, 64, 64, 0, 0},
    {kCentralBuildingSprite, 1, 320, 64, 64, 64, 0, 0},
    {kAnnouncementBannerSprite, 1, 292, 1, 75, 62, 0, 0},
    {kEventSpotSprite, 1, 32, 32, 16, 16, 0, 0},
    {kMoneySprite, 1, 208, 32, 16, 16, 0, 0},
    {kCountSprite, 1, 272, 32, 16, 16, 0, 0},
    {kMoneyLabelSprite, 1, 0, 48, 32, 16, 0, 0},
    {kLandLabelSprite, 1, 32, 48, 32, 16, 0, 0},
    {kGoodsLabelSprite, 1, 64, 48, 32, 16, 0, 0},
    {kTotalLabelSprite, 1, 96, 48, 32, 16, 0, 0},
    {kRemainingLabelSprite, 1, 256, 0, 32, 16, 0, 0},
    {kShopSprite, 1, 384, 144, 80, 80, 0, 0},
    {kEstateOfficeSprite, 1, 304, 144, 80, 80, 0, 0},
    {kDecorationSprite, 1, 368, 0, 48, 48, 0, 0},
    {kFirstSparePinSprite + 2, 1, 32, 0, 16, 32, 8, 32},
    {kFirstSparePinSprite + 3, 1, 48, 0, 16, 32, 8, 32},
    {kFirstSparePinSprite, 1, 64, 0, 16, 32, 8, 32},
    {kFirstSparePinSprite + 1, 1, 80, 0, 16, 32, 8, 32},
    {kMarketSprite, 1, 432, 0, 48, 48, 0, 0},
    {kEstateOfficeLabelSprite, 1, 470, 64, 48, 16, 0, 0},
    {kHomeDoorLabelSprite, 1, 470, 48, 48, 16, 0, 0},
    {kBestBuyerSprite, 1, 192, 0, 32, 32, 0, 0},
    {kBestSellerSprite, 1, 224, 0, 32, 32, 0, 0},
    {kUpArrowSprite, 1, 240, 144, 32, 32, 0, 0},
    {kDownArrowSprite, 1, 272, 144, 32, 32, 0, 0},
    {kSellerLabelSprite, 1, 256, 240, 128, 64, 0, 0},
    {kBuyerLabelSprite, 1, 256, 304, 128, 64, 0, 0},
    {kHarvestingLabelSprite, 1, 384, 232, 112, 64, 0, 0},
    {kConsumingLabelSprite, 1, 384, 296, 112, 64, 0, 0},
    {kSpoiledLabelSprite, 1, 272, 360, 240, 64, 0, 0},
    {kRoundLabelSprite, 1, 64, 64, 64, 16, 0, 0},
    {kFinalRoundLabelSprite, 1, 128, 64, 48, 16, 0, 0},

    // The system message sheet (slot 2).
    {kJoinCaptionSprite, 2, 192, 320, 136, 16, 0, 0},
    {kTurnLabelSprite, 2, 0, 64, 96, 16, 0, 0},
    {kClaimHintSprite, 2, 144, 0, 336, 32, 0, 0},
    {kStreetHintSprite, 2, 144, 32, 272, 32, 0, 0},
    {kCarryingPinkyHintSprite, 2, 144, 64, 304, 16, 0, 0},
    {kCarryingBuildingHintSprite, 2, 144, 80, 336, 32, 0, 0},
    {kSpareHintSprite, 2, 304, 192, 176, 16, 0, 0},
    {kLotAuctionHeadingSprite, 2, 144, 160, 128, 16, 0, 0},
    {kSpareHeadingSprite, 2, 128, 160, 224, 16, 0, 0},
    {kChooseSideHintSprite, 2, 0, 176, 336, 16, 0, 0},
    {kStayBuyerHintSprite, 2, 0, 192, 288, 16, 0, 0},
    {kGoodsBiddingHintSprite, 2, 0, 208, 352, 32, 0, 0},
    {kLotPhaseCaptionSprite, 2, 0, 240, 112, 16, 0, 0},
    {kTurnsCaptionSprite, 2, 112, 240, 80, 16, 0, 0},
    {kTownCaptionSprite, 2, 192, 240, 80, 16, 0, 0},
    {kHarvestCaptionSprite, 2, 272, 240, 128, 16, 0, 0},
    {kMarketCaptionSprite, 2, 400, 240, 80, 16, 0, 0},
    {kRankingCaptionSprite, 2, 0, 256, 96, 16, 0, 0},
    {kSpareLongLabelSprite, 2, 112, 256, 384, 16, 0, 0},
    {kShortageNoticeSprite, 2, 0, 272, 144, 16, 0, 0},
    {kPriceRisingSprite, 2, 160, 272, 128, 16, 0, 0},
    {kLotForSaleHintSprite, 2, 0, 288, 240, 16, 0, 0},
    {kChooseRemodelHintSprite, 2, 0, 352, 368, 16, 0, 0},
    {kReturnToRemodelHintSprite, 2, 0, 384, 432, 16, 0, 0},
    {kUnsoldLeftSprite, 2, 0, 304, 80, 16, 0, 0},
    {kUnsoldRightSprite, 2, 80, 304, 208, 16, 0, 0},
    {kSpareNoticeSprite, 2, 240, 288, 144, 16, 0, 0},
    {kSpareLineSprite, 2, 0, 416, 368, 16, 0, 0},
    {kSpareWideLineSprite, 2, 0, 432, 340, 16, 0, 0},
    {kIncomeLabelSprite, 2, 16, 336, 80, 16, 0, 0},
    {kTimeUpSprite, 2, 0, 320, 192, 16, 0, 0},
    {kOfferLotHintSprite, 2, 0, 480, 390, 16, 0, 0},
    {kSpareShortLineSprite, 2, 0, 432, 310, 16, 0, 0},
    {kLotBiddingHintSprite, 2, 0, 448, 368, 32, 0, 0},
    {kStockLabelSprite, 2, 400, 464, 48, 16, 0, 0},
    {kDemandLabelSprite, 2, 448, 464, 48, 16, 0, 0},
    {kSpareStockLabelSprite, 2, 400, 480, 64, 16, 0, 0},

    // Pictures of the other slots.
    {kEffectPictureSprite, 3, 0, 0, 256, 256, 0, 0},
    {kTitleLeftSprite, 4, 0, 0, 512, 480, 0, 0},
    {kTitleRightSprite, 5, 0, 0, 128, 480, 0, 0},
    {kPinkyBodySprite, 5, 0, 0, 48, 64, 0, 0},
    {kPinkyUnderlaySprite, 5, 432, 0, 48, 64, 0, 0},
    {kPinkyFaceSprite, 5, 0, 0, 48, 64, 0, 0},
    {kPlayerCountHeadingSprite, 6, 0, 400, 352, 32, 0, 0},
    {kEmblemSprite, 6, 0, 0, 240, 240, 0, 0},
    {kTitleLetteringSprite, 6, 0, 240, 512, 150, 0, 0},
    {kSpareTitleSprite, 6, 248, 0, 184, 48, 0, 0},
    {kTyphoonSprite, 7, 128, 0, 64, 64, 0, 0},
    {kFirstThiefSprite, 7, 0, 0, 64, 64, 0, 0},
    {kFirstThiefSprite + 1, 7, 64, 0, 64, 64, 0, 0},
    {kFlameSprite, 7, 196, 0, 32, 32, 0, 0},
    {kFirstFallingStarSprite, 7, 0, 64, 48, 48, 0, 0},
    {kFirstFallingStarSprite + 1, 7, 48, 64, 48, 48, 0, 0},
    {kSpareDropSprite, 7, 192, 32, 16, 32, 0, 0},
    {kRaindropSprite, 7, 208, 32, 16, 32, 0, 0},
};

// Runs of equal cells laid out along a row: sprite first + i at (left + i × step_x, top + i × step_y).
struct Run {
    // Fields in the order kRuns lists them; count is how many numbers from first are defined, and
    // a step of 0 on an axis keeps every cell in the same column or row.
    int32_t first, count, slot, left, top, step_x, step_y, width, height, offset_x, offset_y;
};

// Worked cells: digit 3 is sprite 253 at left 49 + 3 × 16 = 97; street sign 272 steps down, top 48
// + 2 × 16 = 80; the rank run has five cells, the fifth, sprite 196, being the suffix at left 96;
// the four faces have both steps 0 and share one 96-square rectangle at the slot's origin.
constexpr Run kRuns[] = {
    {kFirstYieldDigitSprite, kYieldDigitSpriteCount, 1, 240, 32, 8, 0, 8, 32, 0, 0},
    {kFirstTileSprite, kTileSpriteCount, 1, 0, 480, 16, 0, 16, 16, 0, 0},  // ground tiles
    // Digits 0..9: 14 wide on a 16-pixel pitch.
    {kFirstDigitSprite, kDigitSpriteCount, 1, 49, 32, 16, 0, 14, 16, 0, 0},
    {kFirstSparePinSprite + 4, 4, 1, 96, 0, 16, 0, 16, 32, 8, 32},
    {kFirstStreetSignSprite, kStreetSignSpriteCount, 1, 400, 48, 0, 16, 64, 16, 0, 0},
    {kFirstSpareHeadSprite, kSpareHeadSpriteCount, 1, 240, 432, 32, 0, 32, 32, 0, 0},
    {kFirstRankSprite, kRankSpriteCount + 1, 1, 0, 456, 24, 0, 24, 24, 0, 0},  // with the suffix
    {kFirstPlayerLabelSprite, kPlayerLabelSpriteCount, 2, 0, 0, 0, 16, 80, 16, 0, 0},
    {kFirstCharacterNameSprite, kCharacterNameSpriteCount, 2, 96, 0, 0, 16, 32, 16, 0, 0},
    {kFirstGoodsNameSprite, kGoodsNameSpriteCount, 2, 0, 112, 0, 16, 128, 16, 0, 0},
    // The players' faces until a new game places them.
    {kFirstFaceSprite, kFaceSpriteCount, 4, 0, 0, 0, 0, 96, 96, 0, 0},
};

// Defines count numbers, none when count is 0; each cell is placed purely from the run's start and
// steps.
void DefineRun(const Run& run) {
    for (int32_t i = 0; i < run.count; ++i) {
        DefineSpriteEx(run.first + i, run.slot, run.left + i * run.step_x, run.top + i * run.step_y, run.width,
                       run.height, run.offset_x, run.offset_y);
    }
}

}  // namespace

void DefineStartUpSprites() {
    // The player markers share one rectangle and differ only in their colour; a definition resets the
    // tint, so each is tinted right after it is defined.
    for (int32_t n = 0; n < kLotColourSpriteCount; ++n) {
        // All four share the 64-square at (0, 64) on slot 1; marker n takes colour type n, so 0
        // blue, 1 red, 2 magenta and 3 green.
        DefineSprite(kFirstLotColourSprite + n, 1, 0, 64, 64, 64);
        SetSpriteTint(kFirstLotColourSprite + n, n);
    }
    // Street and board figures: five characters, three rows (standing and two walk frames).
    for (int32_t k = 0; k < kCharacterNameSpriteCount; ++k) {
        for (int32_t r = 0; r < kFigureFrames; ++r) {
            // Street figures are 48 × 64 cells, a column per character and a row per frame 80
            // apart: character 2, frame 1 is sprite 100 + 6 + 1 = 107 at left 96, top 304.
            DefineSprite(kFirstFigureSprite + kFigureFrames * k + r, 1, 48 * k, 224 + 80 * r, 48, 64);
            // Board figures are 24 × 32 cells from (104, 96), columns 24 and rows 40 apart, and
            // their hot spot draws them 8 pixels right and 8 up of the given point at scale 1:
            // character 2, frame 1 is sprite 122 at left 152, top 136.
            DefineSpriteEx(kFirstSmallFigureSprite + kFigureFrames * k + r, 1, 104 + 24 * k, 96 + 40 * r, 24,
                           32, 8, -8);
        }
    }
    // Runs come before the singles, so a number in both would end up with the single's rectangle.
    for (const Run& run : kRuns) DefineRun(run);
    for (const Definition& d : kDefinitions) {
        // The four pin sprites here carry a hot spot of (8, 32), drawing them 8 pixels right and
        // 32 down of the given point at scale 1; every other single has none.
        DefineSpriteEx(d.sprite, d.slot, d.left, d.top, d.width, d.height, d.offset_x, d.offset_y);
    }
}

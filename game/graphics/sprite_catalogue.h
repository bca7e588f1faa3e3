#pragma once
// Every sprite number of the game by what it shows. Most are defined once at start-up; the scratch,
// picture, face and pinky sprites are (re)defined by the scenes that draw them. Where sprites come in a
// run, the first is named with the length of the run, and a member is the first plus its index.

#include <cstdint>

// Never defined, so drawing them shows nothing.
inline constexpr int32_t kNoSprite = 0;                          // unowned lots, helper tasks
inline constexpr int32_t kModeSwitchSprite = 10;                 // the mode-switch task, always hidden
inline constexpr int32_t kReturnToEstateOfficeHintSprite = 416;  // pending action 24, never set

// Pictures and the scratch sprite, on the other slots.
inline constexpr int32_t kTitleLeftSprite = 2;
inline constexpr int32_t kScratchSprite = 3;  // redefined before each draw
inline constexpr int32_t kTitleRightSprite = 4;
inline constexpr int32_t kPlayerCountHeadingSprite = 5;
inline constexpr int32_t kEffectPictureSprite = 8;  // zoomed over the screen
inline constexpr int32_t kStoryPictureSprite = 9;   // the story or ending picture

// The common sheet.
inline constexpr int32_t kPointerSprite = 1;
inline constexpr int32_t kAnnouncementBannerSprite = 11;
inline constexpr int32_t kFirstLotColourSprite = 20, kLotColourSpriteCount = 4;  // tinted per player colour
inline constexpr int32_t kSelectionFrameSprite = 24;
inline constexpr int32_t kEventSpotSprite = 25;
inline constexpr int32_t kFirstSpareSquareSprite = 30;  // and the next two, one rectangle
inline constexpr int32_t kSpareFrameSprite = 40;
inline constexpr int32_t kCentralBuildingSprite = 41;
inline constexpr int32_t kFirstKindIconSprite = 50;  // kinds 11..14
inline constexpr int32_t kRemodelMarkSprite = 54;
inline constexpr int32_t kSaleMarkSprite = 55;
inline constexpr int32_t kMarketSprite = 56;
inline constexpr int32_t kSellerLabelSprite = 60;
inline constexpr int32_t kBuyerLabelSprite = 61;
inline constexpr int32_t kFirstTileSprite = 70, kTileSpriteCount = 21;  // ground tiles 0..20
inline constexpr int32_t kSpareIconSprite = 91;
inline constexpr int32_t kFirstYieldDigitSprite = 95, kYieldDigitSpriteCount = 4;  // yields 1..4
inline constexpr int32_t kTimesSprite = 99;
// Character k's figures: standing, then its two walk frames, from first + kFigureFrames × k.
inline constexpr int32_t kFigureFrames = 3;
inline constexpr int32_t kFirstFigureSprite = 100;       // the street and screen figures
inline constexpr int32_t kFirstSmallFigureSprite = 115;  // the board figures
inline constexpr int32_t kShopSprite = 140;
inline constexpr int32_t kEstateOfficeSprite = 141;
inline constexpr int32_t kDecorationSprite = 150;
inline constexpr int32_t kFirstSparePinSprite = 160;  // eight, 160..167
inline constexpr int32_t kFirstSpareHeadSprite = 180, kSpareHeadSpriteCount = 5;
inline constexpr int32_t kRoundLabelSprite = 190;
inline constexpr int32_t kFinalRoundLabelSprite = 191;
inline constexpr int32_t kFirstRankSprite = 192, kRankSpriteCount = 4;  // 1st..4th, then the suffix
inline constexpr int32_t kRankSuffixSprite = 196;
inline constexpr int32_t kFirstDigitSprite = 250, kDigitSpriteCount = 10;
inline constexpr int32_t kMoneySprite = 260;
inline constexpr int32_t kCountSprite = 261;
inline constexpr int32_t kMoneyLabelSprite = 262;
inline constexpr int32_t kGoodsLabelSprite = 263;
inline constexpr int32_t kLandLabelSprite = 264;
inline constexpr int32_t kRemainingLabelSprite = 265;
inline constexpr int32_t kTotalLabelSprite = 266;
// The signs of the shops of kinds 11..14, then the pinky office's.
inline constexpr int32_t kFirstStreetSignSprite = 270, kStreetSignSpriteCount = 5;
inline constexpr int32_t kPinkyOfficeSignSprite = 274;
inline constexpr int32_t kBestSellerSprite = 275;
inline constexpr int32_t kBestBuyerSprite = 276;
inline constexpr int32_t kUpArrowSprite = 277;
inline constexpr int32_t kDownArrowSprite = 278;
inline constexpr int32_t kEstateOfficeLabelSprite = 285;
inline constexpr int32_t kHomeDoorLabelSprite = 286;
inline constexpr int32_t kHarvestingLabelSprite = 485;
inline constexpr int32_t kConsumingLabelSprite = 486;
inline constexpr int32_t kSpoiledLabelSprite = 487;

// The faces (slot 4): the players' own, redefined at each use, and the speaker of a message window.
inline constexpr int32_t kFirstFaceSprite = 201, kFaceSpriteCount = 4;
inline constexpr int32_t kSpeakerFaceSprite = 205;

// The layers of a pinky (slot 5), drawn underlay, body, face.
inline constexpr int32_t kPinkyBodySprite = 280;
inline constexpr int32_t kPinkyUnderlaySprite = 281;
inline constexpr int32_t kPinkyFaceSprite = 282;

// The system labels.
inline constexpr int32_t kFirstPlayerLabelSprite = 300, kPlayerLabelSpriteCount = 4;
inline constexpr int32_t kJoinCaptionSprite = 304;
inline constexpr int32_t kFirstCharacterNameSprite = 305, kCharacterNameSpriteCount = 5;
inline constexpr int32_t kTurnLabelSprite = 310;
inline constexpr int32_t kClaimHintSprite = 320;
inline constexpr int32_t kStreetHintSprite = 321;
inline constexpr int32_t kCarryingPinkyHintSprite = 322;
inline constexpr int32_t kCarryingBuildingHintSprite = 333;
inline constexpr int32_t kSpareHintSprite = 334;
inline constexpr int32_t kFirstGoodsNameSprite = 340, kGoodsNameSpriteCount = 4;  // kinds 11..14
inline constexpr int32_t kSpareHeadingSprite = 344;
inline constexpr int32_t kChooseSideHintSprite = 350;
inline constexpr int32_t kStayBuyerHintSprite = 351;
inline constexpr int32_t kGoodsBiddingHintSprite = 352;
inline constexpr int32_t kLotPhaseCaptionSprite = 360;
inline constexpr int32_t kTurnsCaptionSprite = 361;
inline constexpr int32_t kTownCaptionSprite = 362;
inline constexpr int32_t kHarvestCaptionSprite = 363;
inline constexpr int32_t kMarketCaptionSprite = 364;
inline constexpr int32_t kLotAuctionHeadingSprite = 365;
inline constexpr int32_t kRankingCaptionSprite = 366;
inline constexpr int32_t kSpareLongLabelSprite = 400;
inline constexpr int32_t kShortageNoticeSprite = 401;
inline constexpr int32_t kPriceRisingSprite = 402;
inline constexpr int32_t kLotForSaleHintSprite = 403;
inline constexpr int32_t kChooseRemodelHintSprite = 404;
inline constexpr int32_t kReturnToRemodelHintSprite = 405;
inline constexpr int32_t kUnsoldLeftSprite = 406;  // the unsold banner, in two parts
inline constexpr int32_t kUnsoldRightSprite = 407;
inline constexpr int32_t kSpareNoticeSprite = 408;
inline constexpr int32_t kSpareLineSprite = 409;
inline constexpr int32_t kSpareWideLineSprite = 410;
inline constexpr int32_t kIncomeLabelSprite = 411;
inline constexpr int32_t kTimeUpSprite = 412;
inline constexpr int32_t kOfferLotHintSprite = 413;
inline constexpr int32_t kSpareShortLineSprite = 414;
inline constexpr int32_t kLotBiddingHintSprite = 415;
inline constexpr int32_t kStockLabelSprite = 500;
inline constexpr int32_t kDemandLabelSprite = 501;
inline constexpr int32_t kSpareStockLabelSprite = 502;

// The title sheet (slot 6).
inline constexpr int32_t kEmblemSprite = 480;
inline constexpr int32_t kTitleLetteringSprite = 481;
inline constexpr int32_t kSpareTitleSprite = 482;

// The event sheet (slot 7).
inline constexpr int32_t kTyphoonSprite = 490;
inline constexpr int32_t kFirstThiefSprite = 491;  // two frames
inline constexpr int32_t kFlameSprite = 493;
inline constexpr int32_t kFirstFallingStarSprite = 494;  // two frames
inline constexpr int32_t kSpareDropSprite = 496;
inline constexpr int32_t kRaindropSprite = 497;

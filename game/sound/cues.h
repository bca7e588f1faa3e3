#pragma once
// Music and sound-effect numbers by what they accompany.

#include <cstdint>

// Music.
inline constexpr int32_t kMusicSelection = 0;  // character selection
inline constexpr int32_t kMusicStory = 1;      // the opening story and the round summary
inline constexpr int32_t kMusicTurn = 2;       // a player's turn begins
inline constexpr int32_t kMusicHarvest = 3;    // the harvest and the goods auctions
inline constexpr int32_t kMusicTitle = 4;
inline constexpr int32_t kMusicEnding = 6;
inline constexpr int32_t kMusicTurnEnd = 7;    // a building turn is over

// Sound effects (numbers 16..31 all play the select sound).
inline constexpr int32_t kEffectSelect = 0;
inline constexpr int32_t kEffectRebuild = 1;
inline constexpr int32_t kEffectProduce = 2;
inline constexpr int32_t kEffectUse = 3;
inline constexpr int32_t kEffectPin = 4;
inline constexpr int32_t kEffectPon = 5;
inline constexpr int32_t kEffectBuySell = 6;
inline constexpr int32_t kEffectPoison = 7;
inline constexpr int32_t kEffectFlameWind = 8;
inline constexpr int32_t kEffectFire = 11;
inline constexpr int32_t kEffectEarthquake = 12;
inline constexpr int32_t kEffectTyphoon = 13;
inline constexpr int32_t kEffectHappy = 14;
inline constexpr int32_t kEffectUnlucky = 15;

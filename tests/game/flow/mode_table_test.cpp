// The mode table against the mode names: every named mode has a scene or is listed as having none, and
// only named modes have scenes.
#include "game/modes/mode_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/modes/game_modes.h"

namespace {

// Whether the number is one of GameMode's names. The switch has no default, so a name added to GameMode
// and not here is a warning (an error under -Werror) instead of a mode this test passes over.
bool IsNamedMode(int32_t number) {
    switch (static_cast<GameMode>(number)) {
        case kModeNone:
        case kModeTitle:
        case kModeNewGame:
        case kModeLotClaiming:
        case kModeStreet:
        case kModeBoardWalk:
        case kModeTurnStart:
        case kModeNextTurn:
        case kModeFirstTurn:
        case kModeGrowth:
        case kModeHarvest:
        case kModeGoodsAuction:
        case kModeComputerTurn:
        case kModeGoodsBidding:
        case kModeLotSale:
        case kModeLotAuction:
        case kModeHumanTurn:
        case kModeRoundSummary:
        case kModeMessageOverlay:
        case kModeBoardEvent:
        case kModeRoundStart:
        case kModeCharacterSelection:
        case kModeOpeningStory:
        case kModeEventPhase:
        case kModeAftermath:
        case kModeTitleMenu:
        case kModeEndingStory:
        case kModeStaffRoll:
        case kModeClosingPicture:
        case kModeContinue:
        case kModePlayerCountMenu:
        case kModeAnnounceStart:
        case kModeAnnounceEasyRules:
        case kModeAnnounceRules:
        case kModeAnnounceFinalRound:
        case kModeAnnounceGameOver:
        case kModePause:
        case kModeStartUp:
        case kModeRestart:
            return true;
    }
    return false;
}

bool HasScene(int32_t mode) {
    const ModeScene& scene = SceneOfMode(mode);
    return scene.entry != nullptr || scene.step != nullptr;
}

bool ListedWithoutScene(int32_t mode) {
    return std::ranges::find(kModesWithoutScene, mode) != std::ranges::end(kModesWithoutScene);
}

TEST(ModeTable, EveryNamedModeHasASceneOrIsListedWithoutOne) {
    for (int32_t mode = 0; mode < kModeNumberCount; ++mode) {
        if (!IsNamedMode(mode)) continue;
        if (HasScene(mode)) {
            EXPECT_FALSE(ListedWithoutScene(mode)) << "mode " << mode << " has a scene yet is listed";
        } else {
            EXPECT_TRUE(ListedWithoutScene(mode)) << "mode " << mode << " has no scene and is not listed";
        }
    }
}

TEST(ModeTable, OnlyNamedModesHaveScenesOrAreListed) {
    for (int32_t mode = -1; mode <= kModeNumberCount; ++mode) {
        if (IsNamedMode(mode)) continue;
        EXPECT_FALSE(HasScene(mode)) << "mode " << mode << " has a scene but no name";
        EXPECT_FALSE(ListedWithoutScene(mode)) << "mode " << mode;
    }
}

}  // namespace

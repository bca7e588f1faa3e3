/*
 * Maps each mode number to its scene, the pair of an entry action and a per-frame step, through a
 * table filled at compile time from a short list of rows. SceneOfMode is the one lookup, and any
 * number outside the table gets a scene with neither part. The two reset hooks clear scene-wide
 * state when a mode is requested and when one is entered.
 */
#include "game/modes/mode_table.h"

#include <array>

#include "game/modes/game_modes.h"
#include "game/scenes/board_event.h"
#include "game/scenes/board_walk.h"
#include "game/scenes/character_selection.h"
#include "game/scenes/computer_turn.h"
#include "game/scenes/ending.h"
#include "game/scenes/events.h"
#include "game/scenes/goods_auction.h"
#include "game/scenes/harvest.h"
#include "game/scenes/interludes.h"
#include "game/scenes/lot_auction.h"
#include "game/scenes/lot_claiming.h"
#include "game/scenes/new_game.h"
#include "game/scenes/round_summary.h"
#include "game/scenes/start_up.h"
#include "game/scenes/story.h"
#include "game/scenes/street.h"
#include "game/scenes/title_menus.h"
#include "game/scenes/turns.h"
#include "game/widgets/countdown_sound.h"
#include "game/widgets/scene_busy.h"

namespace {

// One row of the list: the mode and the scene it gets.
struct ModeRow {
    GameMode mode;
    ModeScene scene;
};

// Modes not listed have neither entry actions nor a step: the named ones among them are kModesWithoutScene.
constexpr ModeRow kModeRows[] = {
    {kModeTitle, {EnterTitle, TitleStep}},
    {kModeNewGame, {EnterNewGame, NewGameStep}},
    {kModeLotClaiming, {EnterLotClaiming, LotClaimingStep}},
    {kModeStreet, {EnterStreet, nullptr}},
    {kModeBoardWalk, {EnterBoardWalk, BoardActionStep}},
    {kModeTurnStart, {EnterTurnStart, TurnStartStep}},
    {kModeNextTurn, {EnterNextTurn, NextTurnStep}},
    {kModeFirstTurn, {EnterFirstTurn, nullptr}},
    {kModeGrowth, {EnterGrowth, nullptr}},
    {kModeHarvest, {EnterHarvest, nullptr}},
    {kModeGoodsAuction, {EnterGoodsAuction, nullptr}},
    {kModeComputerTurn, {EnterComputerTurn, ComputerTurnStep}},
    {kModeLotSale, {EnterLotSale, nullptr}},
    {kModeLotAuction, {EnterLotAuction, nullptr}},
    {kModeHumanTurn, {EnterHumanTurn, nullptr}},
    {kModeRoundSummary, {EnterRoundSummary, RoundSummaryStep}},
    {kModeMessageOverlay, {EnterMessageOverlay, MessageOverlayStep}},
    {kModeBoardEvent, {EnterBoardEvent, BoardEventStep}},
    {kModeRoundStart, {EnterLotSale, nullptr}},
    {kModeCharacterSelection, {EnterCharacterSelection, nullptr}},
    {kModeOpeningStory, {EnterOpeningStory, StoryPageStep}},
    {kModeEventPhase, {EnterEventPhase, EventPhaseStep}},
    {kModeAftermath, {EnterAftermath, AftermathStep}},
    {kModeTitleMenu, {EnterTitleMenu, TitleMenuStep}},
    {kModeEndingStory, {EnterEnding, StoryPageStep}},
    {kModeClosingPicture, {nullptr, ClosingPictureStep}},
    {kModeContinue, {EnterContinue, ContinueStep}},
    {kModePlayerCountMenu, {EnterPlayerCountMenu, PlayerCountMenuStep}},
    {kModeAnnounceStart, {EnterAnnouncement, AnnounceStartStep}},
    {kModeAnnounceEasyRules, {EnterAnnouncement, AnnounceRulesStep}},
    {kModeAnnounceRules, {EnterAnnouncement, AnnounceRulesStep}},
    {kModeAnnounceFinalRound, {EnterAnnouncement, AnnounceFinalRoundStep}},
    {kModeAnnounceGameOver, {EnterAnnouncement, AnnounceGameOverStep}},
    {kModePause, {EnterPause, PauseStep}},
    {kModeStartUp, {EnterStartUp, nullptr}},
    {kModeRestart, {EnterRestart, nullptr}},
};

// Starts every slot empty, so modes without a row get no entry and no step; if two rows named one
// mode, the later row would win. A row whose mode lay outside the array would stop the build,
// since out-of-range indexing is not allowed in constant evaluation.
constexpr std::array<ModeScene, kModeNumberCount> BuildTable() {
    std::array<ModeScene, kModeNumberCount> table{};
    for (const ModeRow& row : kModeRows) table[static_cast<size_t>(row.mode)] = row.scene;
    return table;
}

constexpr std::array<ModeScene, kModeNumberCount> kModeTable = BuildTable();
// Has static storage, so the reference SceneOfMode returns for a bad mode stays valid.
constexpr ModeScene kNoScene{};

}  // namespace

const ModeScene& SceneOfMode(int32_t mode) {
    // For example, -1 and kModeNumberCount both get kNoScene, whose entry and step are null.
    if (mode < 0 || mode >= kModeNumberCount) return kNoScene;
    return kModeTable[static_cast<size_t>(mode)];
}

void ResetScenesOnModeRequest() {
    ForgetLastDoor();
}

void ResetScenesOnModeEntry() {
    // Each mode entry clears the scene-busy flag that steps such as RoundSummaryStep wait on, and
    // sets the countdown pin flag.
    g_countdown_pin_next = 1;
    g_scene_busy = 0;
}

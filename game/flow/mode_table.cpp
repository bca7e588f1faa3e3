/*
 * Maps each mode number to its scene, a pair of entry and step callbacks, through a table built at
 * compile time from the rows listed here. BuildTable starts every slot empty and copies each row
 * into its mode's slot, so an unlisted mode gets an empty scene. A mode listed twice would keep
 * its later row. SceneOfMode hands back the empty scene for numbers outside the table instead of
 * indexing past it.
 */
#include "game/flow/mode_table.h"

#include <array>

#include "game/flow/board_event.h"
#include "game/flow/board_walk.h"
#include "game/flow/character_selection.h"
#include "game/flow/computer_turn.h"
#include "game/flow/ending.h"
#include "game/flow/events.h"
#include "game/flow/game_modes.h"
#include "game/flow/goods_auction.h"
#include "game/flow/harvest.h"
#include "game/flow/interludes.h"
#include "game/flow/lot_auction.h"
#include "game/flow/lot_claiming.h"
#include "game/flow/new_game.h"
#include "game/flow/round_summary.h"
#include "game/flow/start_up.h"
#include "game/flow/story.h"
#include "game/flow/street.h"
#include "game/flow/title_menus.h"
#include "game/flow/turns.h"

namespace {

// The mode is used as the table index, so every listed mode must be below kModeNumberCount or the
// constant evaluation fails. A row may leave its entry or its step null, as the closing picture
// and the street do, so users of a scene must allow for either.
struct ModeRow {
    GameMode mode;
    ModeScene scene;
};

// Modes not listed have neither entry actions nor a step (15 and 36 among them: their scenes drive them).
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

constexpr std::array<ModeScene, kModeNumberCount> BuildTable() {
    std::array<ModeScene, kModeNumberCount> table{};
    for (const ModeRow& row : kModeRows) table[static_cast<size_t>(row.mode)] = row.scene;
    return table;
}

// Filled during compilation, so no work is done at start-up to build it.
constexpr std::array<ModeScene, kModeNumberCount> kModeTable = BuildTable();
// Returned by reference, and it lives for the whole program as a namespace-scope constant.
constexpr ModeScene kNoScene{};

}  // namespace

// For example, -1 and kModeNumberCount both get kNoScene, while a listed number in range gets its
// row's scene.
const ModeScene& SceneOfMode(int32_t mode) {
    if (mode < 0 || mode >= kModeNumberCount) return kNoScene;
    return kModeTable[static_cast<size_t>(mode)];
}

// A computer player's building turn with fifteen lots: the planner runs once per frame, so what counts is
// the longest single frame of a turn (it should stay well under a millisecond). Reported over all turns
// run: the median turn's worst frame (worst_frame_us_median) and the very worst (worst_frame_us_max),
// which on a busy machine also catches the moments the thread was not running at all.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/rules/build_planner.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/new_game.h"
#include "game/rules/random.h"

namespace {

constexpr int kPlayer = 0;
constexpr int kCharacter = 2;

void SetUpTurn() {
    g_game = GameState{};
    SeedRandom(11);
    NewGameSetUp();
    GameLevelSetUp();
    for (int lot = 0; lot < kLots; ++lot) {
        Lot& l = g_game.lots[static_cast<size_t>(lot)];
        l.owner = lot < 16 ? kPlayer : -1;  // one more than the planner looks at
        l.yield = {1 + lot % 3, 1 + lot % 2, 1 + lot % 4, 1};
        l.building = 0;
    }
    Player& p = PlayerRecord(kPlayer);
    p.character = kCharacter;
    p.money = 3000;
    SetCurrentPlayer(kPlayer);
    SetPendingAction(0);
    CharacterController& c = *g_controllers[kCharacter];
    c.player = kPlayer;
    PrepareControllersForClaiming();
    c.action_budget = 100;
}

void BM_BuildTurnWorstFrame(benchmark::State& state) {
    CreateCharacterControllers();
    CharacterController& c = *g_controllers[kCharacter];
    std::vector<double> worst_us;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpTurn();
        state.ResumeTiming();
        double turn_worst_us = 0;
        for (bool finished = false; !finished; ++frames) {
            const auto start = std::chrono::steady_clock::now();
            finished = BuildStep(c);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            turn_worst_us = std::max(turn_worst_us, took.count());
        }
        worst_us.push_back(turn_worst_us);
    }
    std::sort(worst_us.begin(), worst_us.end());
    state.counters["worst_frame_us_median"] = worst_us[worst_us.size() / 2];
    state.counters["worst_frame_us_max"] = worst_us.back();
    state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    ReleaseCharacterControllers();
}
BENCHMARK(BM_BuildTurnWorstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#include "tools/autoplay/invariants.h"

#include <cstdio>
#include <iterator>
#include <map>

#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/save/save_check.h"
#include "game/shell/state_reads.h"

namespace {

constexpr int kTownLot = 22;
constexpr int kTownOwner = 5;
constexpr int kLowestOwner = -1;
constexpr int kHighestOwner = 5;
constexpr int kLargestPool = 99;
// The board event takes its fee of 12 without looking at the purse; every other payment is checked
// against the money first, so that fee is the only way below 0.
constexpr int kLowestMoney = -12;
constexpr int kHireablePinkies = kEmptyPinkyId;  // records 0..71

// printf into a std::string, for the one-line reports.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

void CheckLotOwners(std::vector<std::string>& broken) {
    for (int n = 0; n < kLots; ++n) {
        const int owner = LotAt(n).owner;
        if (owner < kLowestOwner || owner > kHighestOwner) {
            broken.push_back(Format("lot owner in -1..5: lot %d owner %d", n, owner));
        }
    }
    if (LotAt(kTownLot).owner != kTownOwner) {
        broken.push_back(Format("lot 22 owned by the town (5): owner %d", LotAt(kTownLot).owner));
    }
}

void CheckPlayers(std::vector<std::string>& broken) {
    for (int p = 0; p < kPlayers; ++p) {
        const Player& player = PlayerAt(p);
        for (int k = 0; k < kKinds; ++k) {
            const int stock = player.stock[static_cast<size_t>(k)];
            if (stock < 0) {
                broken.push_back(Format("stock >= 0: player %d goods %d stock %d", p, kFirstKind + k, stock));
            }
        }
        if (player.money < kLowestMoney) {
            broken.push_back(Format("money >= -12: player %d money %d", p, player.money));
        }
    }
}

void CheckPool(std::vector<std::string>& broken) {
    if (GameView().pinky_pool < 0 || GameView().pinky_pool > kLargestPool) {
        broken.push_back(Format("pinky pool in 0..99: pool %d", GameView().pinky_pool));
    }
}

// Where each pinky in play is: "lot N" or "held".
std::multimap<int, std::string> PinkiesInPlay() {
    std::multimap<int, std::string> places;
    for (int n = 0; n < kLots; ++n) {
        if (PinkyPresent(LotAt(n).pinky)) places.emplace(LotAt(n).pinky.id, Format("lot %d", n));
    }
    if (PinkyPresent(GameView().held_pinky)) places.emplace(GameView().held_pinky.id, "held");
    return places;
}

// A lot whose building a falling object crushed keeps its pinky's id and face without a body.
void NoteLostPinkies(std::set<int>& lost) {
    for (int n = 0; n < kLots; ++n) {
        const Pinky& pinky = LotAt(n).pinky;
        if (pinky.body == -1 && pinky.face != -1) lost.insert(pinky.id);
    }
}

bool TakenRecord(int id) {
    return GameView().pinkies[static_cast<size_t>(id)].taken != 0;
}

// The taken records with no pinky in play, added to `lost`.
std::set<int> TakenNowhere(std::set<int> lost) {
    const std::multimap<int, std::string> places = PinkiesInPlay();
    for (int id = 0; id < kHireablePinkies; ++id) {
        if (TakenRecord(id) && !places.contains(id)) lost.insert(id);
    }
    return lost;
}

void CheckPinkies(const std::set<int>& lost, std::vector<std::string>& broken) {
    const std::multimap<int, std::string> places = PinkiesInPlay();
    for (auto first = places.begin(); first != places.end();) {
        const auto [begin, end] = places.equal_range(first->first);
        const int id = first->first;
        if (std::next(begin) != end) {
            broken.push_back(Format("pinky ids unique: pinky %d at %s and %s", id, begin->second.c_str(),
                                    std::next(begin)->second.c_str()));
        }
        if (id < 0 || id >= kHireablePinkies) {
            broken.push_back(Format("pinky ids in 0..71: pinky %d at %s", id, begin->second.c_str()));
        } else if (!TakenRecord(id)) {
            broken.push_back(
                Format("pinkies in play are taken: pinky %d at %s is not taken", id, begin->second.c_str()));
        }
        first = end;
    }
    for (int id = 0; id < kHireablePinkies; ++id) {
        if (TakenRecord(id) && !places.contains(id) && !lost.contains(id)) {
            broken.push_back(Format("taken pinkies are in play: pinky %d is taken but nowhere", id));
        }
    }
}

// The round summary saves a game a person plays: what it saves must load again.
void CheckSave(std::vector<std::string>& broken) {
    const bool saved = g_current_mode == kModeRoundSummary && GameView().human_player_count != 0 &&
                       GameView().rounds_played <= RoundLimit();
    if (!saved) return;
    const std::string problem = SavedStateProblem(GameView());
    if (!problem.empty()) broken.push_back("saves load again: " + problem);
}

}  // namespace

void InvariantChecker::NoteModeEntered(int32_t mode) {
    if (mode == kModeNewGame) {
        game_set_up_ = true;
        lost_pinkies_.clear();
    } else if (mode == kModeContinue) {
        game_set_up_ = true;
        continued_ = true;
    } else if (mode == kModeRestart || mode == kModeStartUp) {
        // Starting over frees the whole catalogue and leaves the last game's lots as they were: until
        // the next game is set up there is no game to hold to its rules.
        game_set_up_ = false;
    }
}

std::vector<std::string> InvariantChecker::Check() {
    std::vector<std::string> broken;
    if (!game_set_up_) return broken;
    NoteLostPinkies(lost_pinkies_);
    if (continued_) {
        // A save does not say where a record it marks taken went; whatever it holds is taken as it is.
        lost_pinkies_ = TakenNowhere(lost_pinkies_);
        continued_ = false;
    }
    CheckLotOwners(broken);
    CheckPlayers(broken);
    CheckPool(broken);
    CheckPinkies(lost_pinkies_, broken);
    CheckSave(broken);
    return broken;
}

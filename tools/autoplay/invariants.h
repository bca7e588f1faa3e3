#pragma once
// What must hold in the game state whatever the players do: autoplay checks it after every mode change
// and stops at the first frame where something does not.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class InvariantChecker {
  public:
    // Told of every mode entered, to know when a game has been set up or continued.
    void NoteModeEntered(int32_t mode);

    // One line for each broken invariant: its name and the values that break it. Only a game in play is
    // checked: from its set-up (new or continued) until the game starts over.
    std::vector<std::string> Check();

  private:
    bool game_set_up_ = false;
    bool continued_ = false;  // a save was loaded since the last check
    // Catalogue records whose pinky a falling object took: they stay taken with nobody in play.
    std::set<int> lost_pinkies_;
};

#pragma once
// Shared by the rules tests: a clean state, and an error reporter that records what would be shown.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/rules/game_state.h"

inline std::vector<std::pair<std::string, std::string>>& ShownMessages() {
    static std::vector<std::pair<std::string, std::string>> shown;
    return shown;
}

class RulesStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_game = GameState{};
        ShownMessages().clear();
        SetRuleErrorReporter(
            [](const char* text, const char* title) { ShownMessages().emplace_back(text, title); });
    }
    void TearDown() override { SetRuleErrorReporter(nullptr); }
};

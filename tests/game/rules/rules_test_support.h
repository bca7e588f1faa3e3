#pragma once
// Shared by the rules tests: a clean state, and a message box handler that records instead of showing.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/platform/message_box.h"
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
        SetMessageBoxHandler(
            [](const char* text, const char* title) { ShownMessages().emplace_back(text, title); });
    }
    void TearDown() override { SetMessageBoxHandler(nullptr); }
};

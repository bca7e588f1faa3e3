#include "game/rules/character_controllers.h"

#include <new>

CharacterController* g_controllers[kCharacters] = {};

void CreateCharacterControllers() {
    constexpr int32_t kFirstPlayers[kCharacters] = {0, 0, 1, 2, 3};
    for (int c = 0; c < kCharacters; ++c) {
        if (g_controllers[c] != nullptr) continue;
        g_controllers[c] = new (std::nothrow) CharacterController{kFirstPlayers[c]};
    }
}

void ReleaseCharacterControllers() {
    for (CharacterController*& controller : g_controllers) {
        delete controller;
        controller = nullptr;
    }
}

#pragma once
// One or more messages of every kind, their fields at the edges of their ranges, for the codec's tests
// and the fuzzer's seeds.

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/net_messages.h"

namespace test_support {

inline std::vector<NetMessage> SampleNetMessages() {
    return {
        HelloMessage{kNetProtocolVersion, Language::English, "1.04"},
        HelloMessage{0xFFFF, Language::Japanese, " ~printable edge"},
        RefusalMessage{RefusalReason::WrongVersion},
        RefusalMessage{RefusalReason::AlreadyStarted},
        WelcomeMessage{1},
        WelcomeMessage{3},
        LobbyMessage{1},
        LobbyMessage{4},
        StartMessage{0, 2, 1, {0, 0, 0, 1}},
        StartMessage{0xFEDCBA98, 4, kMaxInputDelay, {3, 2, 1, 0}},
        InputsMessage{0, 0, {0}},
        InputsMessage{3, kMaxNetFrame - (kMaxInputsPerMessage - 1),
                      std::vector<uint32_t>(kMaxInputsPerMessage, kInputWordMask)},
        StateHashMessage{0, 0, 0},
        StateHashMessage{3, kMaxNetFrame, 0xFFFFFFFFFFFFFFFF},
        DroppedMessage{1, 0},
        DroppedMessage{3, kMaxNetFrame},
        DesyncMessage{0},
        DesyncMessage{kMaxNetFrame},
        StateReportMessage{1, 0, ""},
        StateReportMessage{3, kMaxNetFrame, "frame 60\nplayer 2 money: 1500 here, 1200 on the host\n"},
        GoodbyeMessage{},
    };
}

}  // namespace test_support

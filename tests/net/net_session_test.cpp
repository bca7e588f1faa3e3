// Sessions talking over the loopback address inside one process: the lobby, the start, the words going
// round through the host, a joiner dropping out, a refusal and a desync.
#include "game/net/net_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// OpenHost adds the process id modulo 5000 to this base, so test processes running at once start
// at different ports.
constexpr uint16_t kFirstPort = 30000;

// A joiner's pointer is reset to null when a test makes it leave, and both Service and PlayFrames
// skip null entries.
struct Machines {
    std::unique_ptr<NetSession> host;
    std::vector<std::unique_ptr<NetSession>> joiners;

    void Service() {
        host->Service();
        for (auto& joiner : joiners) {
            if (joiner) joiner->Service();
        }
    }
    // Services everyone until `done` holds; false when it does not within a few seconds.
    bool ServiceUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // Each round checks done first, then the deadline, then services every machine once and
        // sleeps 1 ms, giving the loopback sockets time to carry data.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

// Only joiners get an address, the loopback one. Host and joiner use the same default language and
// version, so only the refusal test sets them apart.
NetSessionSetup SessionSetup(NetworkRole role, uint16_t port, Language language = Language::Japanese,
                             const std::string& version = "1.03") {
    NetSessionSetup setup;
    setup.choice.role = role;
    setup.choice.port = port;
    if (role == NetworkRole::Join) setup.choice.address = "127.0.0.1";
    setup.language = language;
    setup.game_version = version;
    return setup;
}

// A host on a free port of the loopback address.
std::unique_ptr<NetSession> OpenHost(uint16_t& port) {
    std::string problem;
    // Tries ports 7 apart, up to 65000, until Open succeeds on one that is free, and returns
    // nullptr if none opens.
    for (port = static_cast<uint16_t>(kFirstPort + getpid() % 5000); port < 65000; port += 7) {
        std::unique_ptr<NetSession> host = NetSession::Open(SessionSetup(NetworkRole::Host, port), problem);
        if (host) return host;
    }
    return nullptr;
}

// A host and `joiners` joiners, all in the lobby.
Machines Gathered(int joiners) {
    Machines machines;
    uint16_t port = 0;
    machines.host = OpenHost(port);
    EXPECT_NE(machines.host, nullptr);
    std::string problem;
    for (int j = 0; j < joiners; ++j) {
        machines.joiners.push_back(NetSession::Open(SessionSetup(NetworkRole::Join, port), problem));
        EXPECT_NE(machines.joiners.back(), nullptr) << problem;
        // Joiners are added one at a time, each waiting until the host counts it (j + 2 machines
        // with the host), so they get machine numbers 1, 2 and so on in order.
        EXPECT_TRUE(machines.ServiceUntil([&] { return machines.host->LobbyMachines() == j + 2; }));
    }
    // Then the test waits until every joiner has heard the full lobby size, host included.
    EXPECT_TRUE(machines.ServiceUntil([&] {
        for (const auto& joiner : machines.joiners) {
            if (joiner->LobbyMachines() != joiners + 1) return false;
        }
        return true;
    }));
    return machines;
}

bool AllRunning(const Machines& machines) {
    for (const auto& joiner : machines.joiners) {
        if (joiner->State() != NetSessionState::Running) return false;
    }
    return machines.host->State() == NetSessionState::Running;
}

// Every machine gives its word for the frames up to `last`, and plays them all.
void PlayFrames(Machines& machines, uint32_t last, const std::function<uint32_t(int, uint32_t)>& word) {
    std::vector<NetSession*> all{machines.host.get()};
    for (auto& joiner : machines.joiners) {
        if (joiner) all.push_back(joiner.get());
    }
    for (NetSession* session : all) {
        // Each machine sends a word for every frame from its own next frame up to last.
        // SendOwnInput moves NextFrameOf forward, which is what ends the loop.
        while (session->Steps().NextFrameOf(session->Machine()) <= last) {
            const uint32_t frame = session->Steps().NextFrameOf(session->Machine());
            session->SendOwnInput(frame, word(session->Machine(), frame));
        }
    }
}

}  // namespace

TEST(NetSession, JoinersGatherStartWithTheHostsSeedAndEveryMachineGetsEveryWord) {
    Machines machines = Gathered(2);
    EXPECT_EQ(machines.joiners[0]->Machine(), 1);
    EXPECT_EQ(machines.joiners[1]->Machine(), 2);
    SaveImageMessage save;
    save.kind = SaveImageKind::Bytes;
    save.bytes = {1, 2, 3};
    // StartGame is retried every round until it returns true, and the failure message points to
    // the round trips that must be measured first.
    ASSERT_TRUE(machines.ServiceUntil([&] { return machines.host->StartGame(1234, save); }))
        << "the round trips measured";
    ASSERT_TRUE(machines.ServiceUntil([&] { return AllRunning(machines); }));
    for (const auto& joiner : machines.joiners) {
        EXPECT_EQ(joiner->Start(), machines.host->Start());
        EXPECT_EQ(joiner->HostSave(), save);
    }
    const StartMessage& start = machines.host->Start();
    EXPECT_EQ(start.seed, 1234u);
    EXPECT_EQ(start.machines, 3);
    EXPECT_GE(start.input_delay, 2) << "on the loopback address the shortest delay";
    EXPECT_EQ(start.slot_owner, (std::array<uint8_t, kPlayers>{0, 1, 2, 0}))
        << "the fourth slot stays the host's";

    // The words differ by machine and frame: machine 2 at frame 10 sends 42. The mask keeps every
    // word within 20 bits.
    const auto word = [](int machine, uint32_t frame) {
        return (frame * 4 + static_cast<uint32_t>(machine)) & 0xFFFFF;
    };
    PlayFrames(machines, 40, word);
    std::vector<NetSession*> all{machines.host.get(), machines.joiners[0].get(), machines.joiners[1].get()};
    for (NetSession* session : all) {
        for (uint32_t frame = 0; frame <= 40; ++frame) {
            // Each machine, the host included, must get the same words for frames 0 to 40 from its
            // own Lockstep: zeros during the delay, and each machine's word after it.
            ASSERT_TRUE(machines.ServiceUntil([&] { return session->Steps().Ready(); })) << "frame " << frame;
            const auto words = session->Steps().Advance();
            for (int m = 0; m < 3; ++m) {
                const uint32_t expected = frame < start.input_delay ? 0 : word(m, frame);
                ASSERT_EQ(words[static_cast<size_t>(m)], expected) << "machine " << m << " frame " << frame;
            }
        }
    }
}

TEST(NetSession, AJoinerThatLeavesIsDroppedFromTheFrameAfterItsLastWordOnEveryMachine) {
    Machines machines = Gathered(2);
    ASSERT_TRUE(machines.ServiceUntil([&] { return machines.host->StartGame(1, {}); }))
        << "the round trips measured";
    ASSERT_TRUE(machines.ServiceUntil([&] { return AllRunning(machines); }));
    const auto word = [](int, uint32_t) { return 1u; };
    PlayFrames(machines, 10, word);
    // This waits until joiner 0 holds joiner 1's words up to frame 10, so the drop cannot start
    // before frame 11.
    ASSERT_TRUE(machines.ServiceUntil([&] { return machines.joiners[0]->Steps().NextFrameOf(2) == 11; }));
    // After the reset, the joiner that left is no longer serviced. The host and joiner 0 must both
    // drop it from frame 11, the frame after its last word.
    machines.joiners[1]->Leave();
    machines.joiners[1].reset();
    ASSERT_TRUE(machines.ServiceUntil(
        [&] { return machines.host->Steps().Dropped(2) && machines.joiners[0]->Steps().Dropped(2); }));
    EXPECT_EQ(machines.host->Steps().DroppedFrom(2), 11u);
    EXPECT_EQ(machines.joiners[0]->Steps().DroppedFrom(2), 11u);
    EXPECT_EQ(machines.host->ConnectedJoiners(), 1);
    EXPECT_EQ(machines.joiners[0]->State(), NetSessionState::Running) << "the game goes on";
}

TEST(NetSession, TheHostLeavingEndsTheGameForItsJoiners) {
    Machines machines = Gathered(1);
    ASSERT_TRUE(machines.ServiceUntil([&] { return machines.host->StartGame(1, {}); }))
        << "the round trips measured";
    ASSERT_TRUE(machines.ServiceUntil([&] { return AllRunning(machines); }));
    machines.host->Leave();
    // Leave ends the host's session at once, while its joiner learns of it only through servicing.
    EXPECT_EQ(machines.host->End(), NetSessionEnd::Left);
    ASSERT_TRUE(
        machines.ServiceUntil([&] { return machines.joiners[0]->State() == NetSessionState::Ended; }));
    EXPECT_EQ(machines.joiners[0]->End(), NetSessionEnd::HostLeft);
}

TEST(NetSession, AJoinerOfAnotherLanguageOrVersionIsRefusedAndAGameStartsWithAtLeastTwo) {
    uint16_t port = 0;
    std::unique_ptr<NetSession> host = OpenHost(port);
    ASSERT_NE(host, nullptr);
    // A host alone cannot start, because a game needs at least two machines.
    EXPECT_FALSE(host->StartGame(1, {})) << "alone";
    const struct {
        Language language;
        const char* version;
        RefusalReason reason;
    } cases[] = {{Language::English, "1.03", RefusalReason::WrongLanguage},
                 {Language::Japanese, "1.02", RefusalReason::WrongVersion}};
    for (const auto& refused : cases) {
        std::string problem;
        std::unique_ptr<NetSession> joiner = NetSession::Open(
            SessionSetup(NetworkRole::Join, port, refused.language, refused.version), problem);
        ASSERT_NE(joiner, nullptr) << problem;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Only these two are serviced, until the joiner ends or 10 s pass, and the End and Refusal
        // checks then say why it ended.
        while (joiner->State() != NetSessionState::Ended && std::chrono::steady_clock::now() < deadline) {
            host->Service();
            joiner->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(joiner->End(), NetSessionEnd::Refused);
        EXPECT_EQ(joiner->Refusal(), refused.reason);
        // A refused joiner never enters the lobby, so the lobby still holds only the host.
        EXPECT_EQ(host->LobbyMachines(), 1);
    }
}

TEST(NetSession, NothingListensThereAndTheJoinerSaysTheHostCannotBeReached) {
    std::string problem;
    NetSessionSetup setup = SessionSetup(NetworkRole::Join, 9);  // the discard port: nobody answers
    std::unique_ptr<NetSession> joiner = NetSession::Open(setup, problem);
    ASSERT_NE(joiner, nullptr) << problem;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop stops as soon as the joiner leaves Connecting, and after that it must have ended as
    // Unreachable within 30 s.
    while (joiner->State() == NetSessionState::Connecting && std::chrono::steady_clock::now() < deadline) {
        joiner->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(joiner->End(), NetSessionEnd::Unreachable);
}

TEST(NetSession, ADifferingHashStopsEveryMachineWithBothStatesForTheReport) {
    Machines machines = Gathered(2);
    ASSERT_TRUE(machines.ServiceUntil([&] { return machines.host->StartGame(1, {}); }))
        << "the round trips measured";
    ASSERT_TRUE(machines.ServiceUntil([&] { return AllRunning(machines); }));
    // For frame 60, joiner 0 notes the same hash and state that the host notes below, and joiner 1
    // notes different ones. All three machines must then end with a desync at frame 60.
    machines.joiners[0]->NoteState(60, 7, "{\"money\":1}");
    machines.joiners[1]->NoteState(60, 8, "{\"money\":2}");
    ASSERT_TRUE(machines.ServiceUntil([&] { return machines.host->Steps().Frame() == 0; }));
    machines.host->NoteState(60, 7, "{\"money\":1}");
    ASSERT_TRUE(machines.ServiceUntil([&] {
        return machines.host->State() == NetSessionState::Ended &&
               machines.joiners[0]->State() == NetSessionState::Ended &&
               machines.joiners[1]->State() == NetSessionState::Ended;
    }));
    for (NetSession* session : {machines.host.get(), machines.joiners[0].get(), machines.joiners[1].get()}) {
        EXPECT_EQ(session->End(), NetSessionEnd::Desync);
        ASSERT_TRUE(session->Desync().has_value());
        EXPECT_EQ(session->Desync()->frame, 60u);
    }
    // The host names machine 2 as the one that differed and keeps both its own state text and that
    // machine's for the report.
    EXPECT_EQ(machines.host->Desync()->machine, 2);
    EXPECT_EQ(machines.host->Desync()->own_state, "{\"money\":1}");
    EXPECT_EQ(machines.host->Desync()->other_state, "{\"money\":2}");
}

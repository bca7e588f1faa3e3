#pragma once
// A network game's session: the lobby where joiners gather at the host, the start the host gives (seed,
// machines, input delay, who owns which player slot), the exchange of every machine's input words through
// the host, machines dropping out, and the comparison of the state hashes that finds a desync. It knows
// nothing of the game itself: the game gives it words and hashes and takes back words and events.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/net/lockstep.h"
#include "game/net/net_messages.h"
#include "game/net/network_choice.h"
#include "game/platform/net_transport.h"

// Stopping: a desync was found and the host waits a moment for the other machine's state.
enum class NetSessionState { Connecting, Lobby, Running, Stopping, Ended };

// Why a session ended.
enum class NetSessionEnd { None, Left, HostLeft, Unreachable, Refused, Desync, BrokenPeer };

struct NetSessionSetup {
    NetworkChoice choice;
    Language language = Language::Japanese;
    std::string game_version;
};

// What a desync leaves for the report: the frame, this machine's state and, at the host, the state of the
// machine that differed (when it sent it in time).
struct DesyncFinding {
    uint32_t frame = 0;
    int machine = -1;  // the machine whose hash differed from the host's
    std::string own_state;
    std::string other_state;
};

class NetSession {
  public:
    // Listens (hosting) or starts connecting (joining). Nothing, with the reason in `problem`, when that
    // fails.
    static std::unique_ptr<NetSession> Open(const NetSessionSetup& setup, std::string& problem);
    ~NetSession();

    // Takes in everything that arrived and answers it; call it often (every turn of the message loop).
    void Service();

    NetSessionState State() const { return state_; }
    NetSessionEnd End() const { return end_; }
    RefusalReason Refusal() const { return refusal_; }
    bool Hosting() const { return hosting_; }
    int Machine() const { return machine_; }
    // Machines in the lobby, the host's own included.
    int LobbyMachines() const { return lobby_machines_; }

    // The host starts the game with the machines in its lobby (at least two, each with its round trip
    // measured), the seed every machine's restarts take and the save its continuing reads. False when it
    // cannot start yet.
    bool StartGame(uint32_t seed, const SaveImageMessage& save);
    // A joiner's: the save the host's continuing reads, as it was at the start.
    const SaveImageMessage& HostSave() const { return host_save_; }
    const StartMessage& Start() const { return start_; }
    // Every machine's words; present once running.
    Lockstep& Steps() { return *steps_; }

    // This machine's word for `frame`, for every machine.
    void SendOwnInput(uint32_t frame, uint32_t word);
    // This machine's state at `frame`: its hash is compared with the host's, its text kept for a report.
    void NoteState(uint32_t frame, uint64_t hash, std::string text);
    // Joiners still connected and playing.
    int ConnectedJoiners() const;
    // Set once a desync ended the session.
    const std::optional<DesyncFinding>& Desync() const { return desync_; }

    // Leaves on purpose, telling the others; the session ends with NetSessionEnd::Left.
    void Leave();

  private:
    struct Joiner {
        int machine = -1;  // -1 until its hello was taken
        uint32_t rtt_ms = 0;
        bool measured = false;
    };
    struct KeptState {
        uint64_t hash = 0;
        std::string text;
    };

    NetSession(std::unique_ptr<NetTransport> transport, const NetSessionSetup& setup);

    void OnConnected(int peer);
    void OnDisconnected(int peer);
    void OnMessage(int peer, const NetMessage& message);
    void OnHello(int peer, const HelloMessage& hello);
    void OnInputs(int peer, const InputsMessage& inputs, std::span<const uint8_t> bytes);
    void OnStateHash(const StateHashMessage& hash);
    void OnDropped(const DroppedMessage& dropped);
    void OnDesync(const DesyncMessage& desync);
    void OnStateReport(int peer, const StateReportMessage& report);
    void PingJoiners();
    void DropMachine(int machine);
    void CompareHash(int machine, uint32_t frame, uint64_t hash);
    void FindDesync(int machine, uint32_t frame);
    void SendTo(int peer, const NetMessage& message);
    void SendToJoiners(const NetMessage& message);
    void SendLobby();
    void Finish(NetSessionEnd end);
    int PeerOfMachine(int machine) const;

    std::unique_ptr<NetTransport> transport_;
    NetSessionSetup setup_;
    bool hosting_;
    NetSessionState state_;
    NetSessionEnd end_ = NetSessionEnd::None;
    RefusalReason refusal_ = RefusalReason::WrongVersion;
    int machine_ = 0;
    int lobby_machines_ = 1;
    std::map<int, Joiner> joiners_;  // the host's, by peer
    uint32_t last_ping_ms_ = 0;
    uint32_t report_deadline_ms_ = 0;
    uint32_t connect_deadline_ms_;
    StartMessage start_{};
    SaveImageMessage host_save_{};
    std::unique_ptr<Lockstep> steps_;
    std::map<uint32_t, KeptState> kept_;                  // this machine's recent states, by frame
    std::map<std::pair<int, uint32_t>, uint64_t> heard_;  // the host's: hashes the joiners sent
    std::optional<DesyncFinding> desync_;
};

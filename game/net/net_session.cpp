#include "game/net/net_session.h"

#include <algorithm>
#include <cmath>

#include "game/platform/clock.h"

namespace {

// How often the host measures its joiners' round trips while they wait in the lobby.
constexpr uint32_t kPingPeriodMs = 100;
// How long a machine that leaves waits for what it sent last to arrive.
constexpr uint32_t kLeaveLingerMs = 1000;
// How long a joiner tries to reach its host.
constexpr uint32_t kConnectTimeoutMs = 6000;
// How long the host waits for the state of a machine that differed, for the report.
constexpr uint32_t kReportWaitMs = 3000;
// States kept for a report: a little more than the frames a joiner's hash may lag behind.
constexpr size_t kKeptStates = 12;
constexpr double kFrameMs = 1000.0 / 60.0;

// Frames a word needs to reach every machine: the longest round trip covers a joiner's word going to the
// host and on to another joiner; one frame more for the frame under way.
uint8_t InputDelayFor(uint32_t longest_round_trip_ms) {
    const auto frames = static_cast<uint32_t>(std::ceil(longest_round_trip_ms / kFrameMs)) + 1;
    return static_cast<uint8_t>(std::clamp<uint32_t>(frames, 2, static_cast<uint32_t>(kMaxInputDelay)));
}

}  // namespace

std::unique_ptr<NetSession> NetSession::Open(const NetSessionSetup& setup, std::string& problem) {
    std::unique_ptr<NetTransport> transport =
        setup.choice.role == NetworkRole::Host
            ? NetTransport::Listen(setup.choice.port, kMaxNetMachines - 1, problem)
            : NetTransport::Connect(setup.choice.address, setup.choice.port, problem);
    if (!transport) return nullptr;
    return std::unique_ptr<NetSession>(new NetSession(std::move(transport), setup));
}

NetSession::NetSession(std::unique_ptr<NetTransport> transport, const NetSessionSetup& setup)
    : transport_(std::move(transport)),
      setup_(setup),
      hosting_(setup.choice.role == NetworkRole::Host),
      state_(hosting_ ? NetSessionState::Lobby : NetSessionState::Connecting),
      connect_deadline_ms_(MachineTimeMs() + kConnectTimeoutMs) {}

NetSession::~NetSession() {
    if (state_ != NetSessionState::Ended) Leave();
}

void NetSession::Service() {
    NetTransportEvent event;
    while (state_ != NetSessionState::Ended && transport_->Poll(event)) {
        switch (event.kind) {
            case NetTransportEvent::Kind::Connected:
                OnConnected(event.peer);
                break;
            case NetTransportEvent::Kind::Disconnected:
                OnDisconnected(event.peer);
                break;
            case NetTransportEvent::Kind::Received: {
                const std::optional<NetMessage> message = DecodeNetMessage(event.bytes);
                if (!message) {
                    // Nothing a well-behaved machine sends: the connection is not to be trusted further.
                    if (hosting_) {
                        OnDisconnected(event.peer);
                        transport_->Disconnect(event.peer);
                    } else {
                        Finish(NetSessionEnd::BrokenPeer);
                    }
                    break;
                }
                if (const auto* inputs = std::get_if<InputsMessage>(&*message)) {
                    OnInputs(event.peer, *inputs, event.bytes);
                } else {
                    OnMessage(event.peer, *message);
                }
                break;
            }
        }
    }
    if (hosting_ && state_ == NetSessionState::Lobby) PingJoiners();
    if (state_ == NetSessionState::Connecting &&
        static_cast<int32_t>(MachineTimeMs() - connect_deadline_ms_) >= 0) {
        Finish(NetSessionEnd::Unreachable);
    }
    if (state_ == NetSessionState::Stopping &&
        static_cast<int32_t>(MachineTimeMs() - report_deadline_ms_) >= 0) {
        Finish(NetSessionEnd::Desync);
    }
    if (state_ != NetSessionState::Ended) transport_->Flush();
}

void NetSession::OnConnected(int peer) {
    if (hosting_) {
        joiners_[peer] = Joiner{};
        return;
    }
    HelloMessage hello;
    hello.protocol_version = kNetProtocolVersion;
    hello.language = setup_.language;
    hello.game_version = setup_.game_version;
    SendTo(0, hello);
}

void NetSession::OnDisconnected(int peer) {
    if (!hosting_) {
        Finish(state_ == NetSessionState::Connecting ? NetSessionEnd::Unreachable : NetSessionEnd::HostLeft);
        return;
    }
    const auto joiner = joiners_.find(peer);
    if (joiner == joiners_.end()) return;
    const int machine = joiner->second.machine;
    joiners_.erase(joiner);
    if (machine < 0) return;
    if (state_ == NetSessionState::Stopping && desync_ && desync_->machine == machine) {
        Finish(NetSessionEnd::Desync);
    } else if (state_ == NetSessionState::Lobby) {
        --lobby_machines_;
        SendLobby();
    } else if (state_ == NetSessionState::Running) {
        DropMachine(machine);
    }
}

void NetSession::OnMessage(int peer, const NetMessage& message) {
    if (const auto* hello = std::get_if<HelloMessage>(&message)) {
        if (hosting_) OnHello(peer, *hello);
    } else if (const auto* ping = std::get_if<PingMessage>(&message)) {
        if (!hosting_) SendTo(0, PongMessage{ping->sent_ms});
    } else if (const auto* pong = std::get_if<PongMessage>(&message)) {
        const auto joiner = joiners_.find(peer);
        if (hosting_ && joiner != joiners_.end()) {
            const uint32_t sample = MachineTimeMs() - pong->sent_ms;
            Joiner& j = joiner->second;
            j.rtt_ms = j.measured ? (j.rtt_ms * 3 + sample) / 4 : sample;
            j.measured = true;
        }
    } else if (const auto* welcome = std::get_if<WelcomeMessage>(&message)) {
        if (!hosting_ && state_ != NetSessionState::Running) {
            machine_ = welcome->machine;
            state_ = NetSessionState::Lobby;
        }
    } else if (const auto* lobby = std::get_if<LobbyMessage>(&message)) {
        if (!hosting_) lobby_machines_ = lobby->machines;
    } else if (const auto* refusal = std::get_if<RefusalMessage>(&message)) {
        if (!hosting_) {
            refusal_ = refusal->reason;
            Finish(NetSessionEnd::Refused);
        }
    } else if (const auto* save = std::get_if<SaveImageMessage>(&message)) {
        if (!hosting_ && state_ == NetSessionState::Lobby) host_save_ = *save;
    } else if (const auto* start = std::get_if<StartMessage>(&message)) {
        if (!hosting_ && state_ == NetSessionState::Lobby && machine_ < start->machines) {
            start_ = *start;
            steps_ = std::make_unique<Lockstep>(start->machines, start->input_delay);
            state_ = NetSessionState::Running;
        } else if (!hosting_) {
            Finish(NetSessionEnd::BrokenPeer);
        }
    } else if (const auto* hash = std::get_if<StateHashMessage>(&message)) {
        const auto joiner = joiners_.find(peer);
        if (hosting_ && joiner != joiners_.end() && joiner->second.machine == hash->machine)
            OnStateHash(*hash);
    } else if (const auto* dropped = std::get_if<DroppedMessage>(&message)) {
        if (!hosting_) OnDropped(*dropped);
    } else if (const auto* desync = std::get_if<DesyncMessage>(&message)) {
        if (!hosting_) OnDesync(*desync);
    } else if (const auto* report = std::get_if<StateReportMessage>(&message)) {
        if (hosting_) OnStateReport(peer, *report);
    } else if (std::holds_alternative<GoodbyeMessage>(message)) {
        if (hosting_) {
            OnDisconnected(peer);
            transport_->Disconnect(peer);
        } else {
            Finish(NetSessionEnd::HostLeft);
        }
    }
}

void NetSession::OnHello(int peer, const HelloMessage& hello) {
    const auto joiner = joiners_.find(peer);
    if (joiner == joiners_.end() || joiner->second.machine >= 0) return;
    std::optional<RefusalReason> refusal;
    if (hello.protocol_version != kNetProtocolVersion || hello.game_version != setup_.game_version) {
        refusal = RefusalReason::WrongVersion;
    } else if (hello.language != setup_.language) {
        refusal = RefusalReason::WrongLanguage;
    } else if (state_ != NetSessionState::Lobby) {
        refusal = RefusalReason::AlreadyStarted;
    } else if (lobby_machines_ >= kMaxNetMachines) {
        refusal = RefusalReason::GameFull;
    }
    if (refusal) {
        // The joiner closes the connection once it has read why; closing it here could overtake the refusal.
        SendTo(peer, RefusalMessage{*refusal});
        joiners_.erase(joiner);
        return;
    }
    int machine = 1;
    while (PeerOfMachine(machine) >= 0) ++machine;
    joiner->second.machine = machine;
    ++lobby_machines_;
    SendTo(peer, WelcomeMessage{static_cast<uint8_t>(joiner->second.machine)});
    SendLobby();
}

bool NetSession::StartGame(uint32_t seed, const SaveImageMessage& save) {
    if (!hosting_ || state_ != NetSessionState::Lobby || lobby_machines_ < 2) return false;
    // The input delay comes from the round trips: every joiner answers a ping first.
    for (const auto& [peer, joiner] : joiners_) {
        if (joiner.machine >= 0 && !joiner.measured) return false;
    }
    // Machines are numbered again in the order they joined, so that the numbers have no gaps.
    uint32_t longest_round_trip = 0;
    int next_machine = 1;
    for (auto& [peer, joiner] : joiners_) {
        if (joiner.machine < 0) continue;
        joiner.machine = next_machine++;
        longest_round_trip = std::max(longest_round_trip, joiner.rtt_ms);
        SendTo(peer, WelcomeMessage{static_cast<uint8_t>(joiner.machine)});
    }
    start_.seed = seed;
    start_.machines = static_cast<uint8_t>(next_machine);
    start_.input_delay = InputDelayFor(longest_round_trip);
    // Machine m plays slot m; the slots beyond the machines stay with the host's own people.
    for (int slot = 0; slot < kPlayers; ++slot) {
        start_.slot_owner[static_cast<size_t>(slot)] = static_cast<uint8_t>(slot < next_machine ? slot : 0);
    }
    SendToJoiners(save);
    SendToJoiners(start_);
    // A late hello is refused from now on.
    steps_ = std::make_unique<Lockstep>(start_.machines, start_.input_delay);
    state_ = NetSessionState::Running;
    transport_->Flush();
    return true;
}

void NetSession::OnInputs(int peer, const InputsMessage& inputs, std::span<const uint8_t> bytes) {
    if (state_ != NetSessionState::Running) return;
    if (hosting_) {
        const auto joiner = joiners_.find(peer);
        if (joiner == joiners_.end() || joiner->second.machine != inputs.machine) return;
    } else if (inputs.machine == machine_) {
        Finish(NetSessionEnd::BrokenPeer);
        return;
    }
    for (size_t i = 0; i < inputs.inputs.size(); ++i) {
        if (!steps_->AddInput(inputs.machine, inputs.first_frame + static_cast<uint32_t>(i),
                              inputs.inputs[i])) {
            // Words out of order or too far ahead: a joiner that does this is dropped; a host, left.
            if (hosting_) {
                joiners_.erase(peer);
                transport_->Disconnect(peer);
                DropMachine(inputs.machine);
            } else {
                Finish(NetSessionEnd::BrokenPeer);
            }
            return;
        }
    }
    if (hosting_) {
        for (const auto& [other, joiner] : joiners_) {
            if (other != peer && joiner.machine >= 0) transport_->Send(other, bytes);
        }
    }
}

void NetSession::SendOwnInput(uint32_t frame, uint32_t word) {
    if (state_ != NetSessionState::Running || !steps_->AddInput(machine_, frame, word)) return;
    InputsMessage inputs;
    inputs.machine = static_cast<uint8_t>(machine_);
    inputs.first_frame = frame;
    inputs.inputs = {word};
    if (hosting_) {
        SendToJoiners(inputs);
    } else {
        SendTo(0, inputs);
    }
}

void NetSession::DropMachine(int machine) {
    const uint32_t from = steps_->NextFrameOf(machine);
    if (!steps_->Drop(machine, from)) return;
    SendToJoiners(DroppedMessage{static_cast<uint8_t>(machine), from});
}

void NetSession::OnDropped(const DroppedMessage& dropped) {
    if (state_ != NetSessionState::Running || dropped.machine == machine_ ||
        !steps_->Drop(dropped.machine, dropped.from_frame)) {
        Finish(NetSessionEnd::BrokenPeer);
    }
}

int NetSession::ConnectedJoiners() const {
    int connected = 0;
    for (const auto& [peer, joiner] : joiners_) connected += joiner.machine >= 0;
    return connected;
}

void NetSession::NoteState(uint32_t frame, uint64_t hash, std::string text) {
    if (state_ != NetSessionState::Running) return;
    kept_[frame] = KeptState{hash, std::move(text)};
    while (kept_.size() > kKeptStates) kept_.erase(kept_.begin());
    if (!hosting_) {
        SendTo(0, StateHashMessage{static_cast<uint8_t>(machine_), frame, hash});
        return;
    }
    // Hashes that came before the host's own for the frame.
    for (auto heard = heard_.begin(); heard != heard_.end() && state_ == NetSessionState::Running;) {
        const auto [machine, heard_frame] = heard->first;
        const uint64_t heard_hash = heard->second;
        if (heard_frame != frame) {
            ++heard;
            continue;
        }
        heard = heard_.erase(heard);
        CompareHash(machine, frame, heard_hash);
    }
}

void NetSession::OnStateHash(const StateHashMessage& hash) {
    if (state_ != NetSessionState::Running || steps_->Dropped(hash.machine)) return;
    if (kept_.contains(hash.frame)) {
        CompareHash(hash.machine, hash.frame, hash.hash);
    } else if (kept_.empty() || hash.frame > kept_.rbegin()->first) {
        // Ahead of the host: compared when the host gets there. A bounded few: a joiner runs at most the
        // input delay ahead.
        if (heard_.size() < kKeptStates * kMaxNetMachines) heard_[{hash.machine, hash.frame}] = hash.hash;
    }
}

void NetSession::CompareHash(int machine, uint32_t frame, uint64_t hash) {
    if (kept_.at(frame).hash != hash) FindDesync(machine, frame);
}

void NetSession::FindDesync(int machine, uint32_t frame) {
    DesyncFinding finding;
    finding.frame = frame;
    finding.machine = machine;
    finding.own_state = kept_.at(frame).text;
    desync_ = std::move(finding);
    SendToJoiners(DesyncMessage{frame});
    // The machine that differed sends its state for the report; the others stop at once.
    state_ = NetSessionState::Stopping;
    report_deadline_ms_ = MachineTimeMs() + kReportWaitMs;
}

void NetSession::OnStateReport(int peer, const StateReportMessage& report) {
    const auto joiner = joiners_.find(peer);
    if (state_ != NetSessionState::Stopping || joiner == joiners_.end() ||
        joiner->second.machine != report.machine || report.machine != desync_->machine ||
        report.frame != desync_->frame) {
        return;
    }
    desync_->other_state = report.report;
    Finish(NetSessionEnd::Desync);
}

void NetSession::OnDesync(const DesyncMessage& desync) {
    DesyncFinding finding;
    finding.frame = desync.frame;
    finding.machine = machine_;
    const auto kept = kept_.find(desync.frame);
    if (kept != kept_.end()) finding.own_state = kept->second.text;
    StateReportMessage report;
    report.machine = static_cast<uint8_t>(machine_);
    report.frame = desync.frame;
    report.report = finding.own_state.substr(0, kMaxStateReportBytes);
    SendTo(0, report);
    desync_ = std::move(finding);
    Finish(NetSessionEnd::Desync);
}

void NetSession::PingJoiners() {
    const uint32_t now = MachineTimeMs();
    if (now - last_ping_ms_ < kPingPeriodMs) return;
    last_ping_ms_ = now;
    for (const auto& [peer, joiner] : joiners_) {
        if (joiner.machine >= 0) SendTo(peer, PingMessage{now});
    }
}

void NetSession::Leave() {
    if (state_ == NetSessionState::Ended) return;
    if (hosting_) {
        SendToJoiners(GoodbyeMessage{});
    } else {
        SendTo(0, GoodbyeMessage{});
    }
    // The others close the connections once they have read the goodbye, and so every word before it: a
    // close of this side's could overtake them and make the others drop this machine some frames earlier
    // than it played.
    end_ = NetSessionEnd::Left;
    state_ = NetSessionState::Ended;
    transport_->AwaitClose(kLeaveLingerMs);
}

void NetSession::Finish(NetSessionEnd end) {
    end_ = end;
    state_ = NetSessionState::Ended;
    if (end == NetSessionEnd::Desync) {
        // The connections stay until the program ends: closing them could overtake the desync's notice or
        // report, which the other side would then never read.
        transport_->Flush();
        return;
    }
    transport_->DisconnectAll();
}

void NetSession::SendTo(int peer, const NetMessage& message) {
    transport_->Send(peer, EncodeNetMessage(message));
}

void NetSession::SendToJoiners(const NetMessage& message) {
    const std::vector<uint8_t> bytes = EncodeNetMessage(message);
    for (const auto& [peer, joiner] : joiners_) {
        if (joiner.machine >= 0) transport_->Send(peer, bytes);
    }
}

void NetSession::SendLobby() {
    SendToJoiners(LobbyMessage{static_cast<uint8_t>(lobby_machines_)});
}

int NetSession::PeerOfMachine(int machine) const {
    for (const auto& [peer, joiner] : joiners_) {
        if (joiner.machine == machine) return peer;
    }
    return -1;
}

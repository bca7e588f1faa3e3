/*
 * Runs a network game through the frame driver's lockstep hooks. FrameMayRun is asked whenever a
 * frame is due: it services the session, shows the connecting, lobby and waiting notices, begins
 * play once the session runs, and lets a frame through only when the lockstep is ready.
 * ExchangeInput then sends this machine's packed buttons for a later frame and replaces the polled
 * input with every machine's words for this one. It also makes timer ticks and state hashes on
 * frame numbers that agree on every machine. All state lives in g_net, which OpenNetworkGame
 * makes.
 */
#include "game/net/net_game.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "game/data/language.h"
#include "game/graphics/display.h"
#include "game/input/input.h"
#include "game/modes/frame_driver.h"
#include "game/modes/game_modes.h"
#include "game/modes/timer_ticks.h"
#include "game/net/net_session.h"
#include "game/net/state_difference.h"
#include "game/platform/clock.h"
#include "game/platform/message_box.h"
#include "game/platform/window.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/save/save_data.h"
#include "game/scenes/character_selection.h"
#include "game/widgets/network_notice.h"
#include "game/widgets/turn_timer.h"

namespace {

// The window timers' ticks, counted in frames: every machine ticks at the same frame.
constexpr uint32_t kTenthFrames = 6;
// At the frame driver's pace of about 16.6 ms a frame, 60 frames come to about a second and 6
// frames to about a tenth.
constexpr uint32_t kSecondFrames = 60;
// The game states are compared once a second.
constexpr uint32_t kHashFrames = 60;
// A frame that waits this long shows that it waits; the notice is drawn again this often.
constexpr uint32_t kWaitNoticeAfterMs = 250;
constexpr uint32_t kNoticeRedrawMs = 100;
// How long the notice of a machine that dropped out stays.
constexpr uint32_t kDroppedNoticeMs = 4000;

// The one network game: its session, how it ended, the notices shown, and which slots each machine
// plays.
struct NetGame {
    NetGameSetup setup;
    std::unique_ptr<NetSession> session;
    NetGameEnd end = NetGameEnd::Playing;
    std::string report_path;
    // The clock source in use before the game began; leaving the game puts it back.
    const ClockSource* outer_clock = nullptr;
    // What the overlay shows.
    NetworkNotice notice = NetworkNotice::Connecting;
    int notice_number = 0;
    bool notice_shown = false;
    bool started = false;
    // Records a confirm press in the lobby. It is kept, so a start that StartGame turns down is
    // tried again on later calls.
    bool start_asked = false;
    // The slots each machine's people play, in the order of its people; set when the game starts.
    std::array<std::vector<int>, kMaxNetMachines> slots;
    // When the current wait for the other machines' words began; `waiting` marks that such a wait
    // is under way.
    uint32_t waiting_since_ms = 0;
    bool waiting = false;
    uint32_t last_notice_draw_ms = 0;
    // The first slot of the machine that last dropped, shown as a number counted from 1, or -1
    // while no such notice shows.
    int dropped_player = -1;
    uint32_t dropped_shown_ms = 0;
};

// Null until OpenNetworkGame. Leaving does not clear it, so NetworkGameEnd still reports how the
// game ended.
std::unique_ptr<NetGame> g_net;

// The seed every machine's restarts take is the host's; the milliseconds stay this machine's.
uint32_t SessionSeconds() {
    // Read only once the session runs, which is when BeginPlaying installs kSessionClock.
    return g_net->session->Start().seed;
}
uint32_t OuterNow() {
    return g_net->outer_clock->now();
}
void OuterSleep(uint32_t ms) {
    g_net->outer_clock->sleep(ms);
}
// Milliseconds and sleeps go to the clock this machine had before. Only the seconds, which the
// restarts take as their seed, come from the host.
const ClockSource kSessionClock{OuterNow, OuterSleep, SessionSeconds};

// 64-bit FNV-1a over the state text's bytes, so equal texts give equal hashes on every machine.
uint64_t HashText(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

const std::vector<int>& SlotsOf(int machine) {
    return g_net->slots[static_cast<size_t>(machine)];
}

// This machine's people's buttons and the mouse's click, as one word.
uint32_t OwnWord() {
    // Bit person*7+b holds button b of this machine's person-th player, so person 1's button 2 is
    // bit 9; the click is bit 28. The people are read from the local input in their local order,
    // whatever slots they play.
    uint32_t word = 0;
    const size_t people = SlotsOf(g_net->session->Machine()).size();
    for (size_t person = 0; person < people; ++person) {
        for (int b = 0; b < kButtons; ++b) {
            if (g_latched_input[person][b] != 0)
                word |= 1u << (person * kWordButtons + static_cast<size_t>(b));
        }
    }
    if (g_mouse.left_clicked != 0) word |= kWordMouseClick;
    return word;
}

void ApplyWords(const std::array<uint32_t, kMaxNetMachines>& words) {
    // Clearing first leaves every slot that no machine plays with no buttons held.
    ClearLatchedInput();
    bool clicked = false;
    for (int machine = 0; machine < g_net->session->Steps().Machines(); ++machine) {
        const uint32_t word = words[static_cast<size_t>(machine)];
        const std::vector<int>& slots = SlotsOf(machine);
        for (size_t person = 0; person < slots.size(); ++person) {
            for (int b = 0; b < kButtons; ++b) {
                // Each person's group of bits lands on the slot that person plays, so every
                // machine fills the same slots from the same words.
                g_latched_input[slots[person]][b] =
                    (word >> (person * kWordButtons + static_cast<size_t>(b))) & 1u;
            }
        }
        // A click at any machine counts as one click on every machine.
        clicked = clicked || (word & kWordMouseClick) != 0;
    }
    g_mouse.left_clicked = clicked ? 1 : 0;
}

// The computer plays the slots of a machine that dropped out from this frame on. While the people are
// still choosing their colours, the count of people to wait for shrinks to those who can still come.
void HandToComputer(int machine) {
    const std::vector<int>& slots = SlotsOf(machine);
    for (const int slot : slots) {
        if (PlayerRecord(slot).human == 0) continue;
        // A turn of the person under way ends; the computer plays the player's next turn.
        if (slot == CurrentPlayer()) RunOutTurnTime();
        PlayerRecord(slot).human = 0;
        CharacterController* controller = ControllerOf(slot);
        if (controller != nullptr) controller->player = slot;
    }
    if (g_current_mode == kModeCharacterSelection) {
        for (const int slot : slots) WithdrawJoin(slot);
        // Each computer still playing is counted on for one person; the host's further keyboard players
        // are not waited for.
        int can_still_come = 0;
        for (int other = 0; other < g_net->session->Steps().Machines(); ++other) {
            const std::vector<int>& own = SlotsOf(other);
            if (!own.empty() && PlayerRecord(own.front()).human == 0 &&
                !g_net->session->Steps().Dropped(other)) {
                ++can_still_come;
            }
        }
        // This only ever lowers the count: with 3 wanted, HumanPlayers() at 1 and one machine
        // still to come, the count becomes min(3, 2) = 2.
        const int wanted = std::min(GameView().human_player_count, HumanPlayers() + can_still_come);
        SetHumanPlayerCount(wanted);
    }
    g_net->dropped_player = slots.empty() ? -1 : slots.front();
    g_net->dropped_shown_ms = MachineTimeMs();
}

void ExchangeInput() {
    NetSession& session = *g_net->session;
    Lockstep& steps = session.Steps();
    const uint32_t frame = steps.Frame();
    // The word read now is played input_delay frames later, which matches the zero words each
    // queue started with.
    session.SendOwnInput(frame + steps.InputDelay(), OwnWord());
    for (int machine = 0; machine < steps.Machines(); ++machine) {
        // The computer takes over exactly at the frame from which the machine gives nothing,
        // before that frame's words are applied.
        if (steps.Dropped(machine) && steps.DroppedFrom(machine) == frame) HandToComputer(machine);
    }
    // Advance needs Ready, which FrameMayRun has just confirmed for this frame.
    ApplyWords(steps.Advance());
    // The ticks follow the frame number being played rather than the window timers, so every
    // machine ticks at the same frames; frame 0 ticks both timers.
    if (frame % kTenthFrames == 0) MarkTimerTick(kTenthTimerId);
    if (frame % kSecondFrames == 0) MarkTimerTick(kSecondTimerId);
    // On every 60th frame, starting at 0, the state text is hashed and handed to the session with
    // its frame, to be compared with the other machines' states.
    if (frame % kHashFrames == 0 && g_net->setup.state_text != nullptr) {
        std::string text = g_net->setup.state_text(static_cast<long>(frame));
        const uint64_t hash = HashText(text);
        session.NoteState(frame, hash, std::move(text));
    }
}

// The overlay is drawn with every frame. It shows the waiting or lobby notice while one is shown,
// and for 4 s after a drop it shows the dropped machine's notice, which then clears itself.
void DrawNotices() {
    if (g_net == nullptr) return;
    if (g_net->notice_shown) DrawNetworkNotice(g_net->notice, g_net->notice_number);
    if (g_net->dropped_player >= 0) {
        if (MachineTimeMs() - g_net->dropped_shown_ms < kDroppedNoticeMs) {
            DrawNetworkNotice(NetworkNotice::PeerDropped, g_net->dropped_player + 1);
        } else {
            g_net->dropped_player = -1;
        }
    }
}

// Draws the frame again with its notice, now and then, while no frame runs to draw it.
void ShowNotice(NetworkNotice notice, int number) {
    g_net->notice = notice;
    g_net->notice_number = number;
    g_net->notice_shown = true;
    const uint32_t now = MachineTimeMs();
    // The unsigned subtraction stays right even when the millisecond counter wraps.
    if (now - g_net->last_notice_draw_ms < kNoticeRedrawMs) return;
    g_net->last_notice_draw_ms = now;
    RenderFrame();
}

// A lobby's host starts when enough machines came, or once its player pressed confirm (kept until the
// game can start: the joiners' round trips may still be measured).
bool HostWantsToStart() {
    const int machines = g_net->session->LobbyMachines();
    // A machine count given in the setup decides on its own; without one, a full lobby starts at
    // once.
    if (g_net->setup.start_with_machines > 0) return machines >= g_net->setup.start_with_machines;
    if (machines >= kMaxNetMachines) return true;
    PollInput();
    for (int person = 0; person < kPlayers; ++person) {
        // A confirm press counts only when at least one joiner is in the lobby.
        if (g_latched_input[person][kConfirm] != 0 && machines >= 2) g_net->start_asked = true;
    }
    // The lobby's presses are cleared, so none of them carries into the game.
    ClearLatchedInput();
    return g_net->start_asked;
}

void WriteDesyncReport(const DesyncFinding& finding) {
    char name[64];
    // The name holds the frame and this machine's number, so each machine's report of the same
    // desync gets its own file.
    std::snprintf(name, sizeof name, "desync-frame%u-machine%d.txt", finding.frame,
                  g_net->session->Machine());
    const std::filesystem::path path = std::filesystem::path(g_net->setup.report_folder) / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream report(path);
    report << "network game desync\n"
           << "frame: " << finding.frame << "\n"
           << "this machine: " << g_net->session->Machine() << "\n";
    // Only the host names the machine that differed and lists the differing fields; a joiner
    // writes its own state and any other state it holds.
    if (g_net->session->Hosting()) {
        report << "machine that differed: " << finding.machine << "\n";
        if (finding.other_state.empty()) {
            report << "differing fields: unknown (the machine sent no state)\n";
        } else {
            report << "differing fields (this machine | machine " << finding.machine << "):\n";
            for (const std::string& line : DifferingFields(finding.own_state, finding.other_state)) {
                report << "  " << line << "\n";
            }
        }
    }
    report << "\nthis machine's state:\n" << finding.own_state << "\n";
    if (!finding.other_state.empty())
        report << "\nstate of machine " << finding.machine << ":\n" << finding.other_state << "\n";
    // report_path is set only if every write succeeded. If it stays empty, the message says that
    // the report could not be written.
    if (report) g_net->report_path = path.string();
}

const char* RefusalText(RefusalReason reason) {
    switch (reason) {
        case RefusalReason::WrongVersion:
            return InLanguage("ホストとゲームのバージョンが違うため、参加できません。",
                              "Your game's version differs from the host's: you cannot join.");
        case RefusalReason::WrongLanguage:
            return InLanguage("ホストと言語が違うため、参加できません。言語をそろえてください。",
                              "The host plays in another language: choose the same language to join.");
        case RefusalReason::GameFull:
            return InLanguage("ホストのゲームは満員です。", "The host's game is full.");
        case RefusalReason::AlreadyStarted:
            return InLanguage("ホストのゲームはもう始まっています。", "The host's game has already started.");
    }
    // For a reason outside the switch the text is empty, and EndGameForSession then shows no
    // message box.
    return "";
}

NetGameEnd EndOf(NetSessionEnd end) {
    switch (end) {
        case NetSessionEnd::None:
            return NetGameEnd::Playing;
        case NetSessionEnd::Left:
            return NetGameEnd::Left;
        case NetSessionEnd::HostLeft:
            return NetGameEnd::HostLeft;
        case NetSessionEnd::Unreachable:
            return NetGameEnd::Unreachable;
        case NetSessionEnd::Refused:
            return NetGameEnd::Refused;
        case NetSessionEnd::Desync:
            return NetGameEnd::Desync;
        case NetSessionEnd::BrokenPeer:
            return NetGameEnd::BrokenPeer;
    }
    // A value outside the enum counts as a broken peer.
    return NetGameEnd::BrokenPeer;
}

// The session has ended without this machine leaving: the player is told why, and the game ends.
void EndGameForSession() {
    NetSession& session = *g_net->session;
    g_net->end = EndOf(session.End());
    std::string text;
    switch (g_net->end) {
        case NetGameEnd::HostLeft:
            text = InLanguage("ホストが抜けたので、ネット対戦を終わります。",
                              "The host left: the online game ends.");
            break;
        case NetGameEnd::Unreachable:
            text = InLanguage("ホストにつなげませんでした。アドレスとポートを確かめてください。",
                              "The host could not be reached. Check the address and the port.");
            break;
        case NetGameEnd::Refused:
            text = RefusalText(session.Refusal());
            break;
        case NetGameEnd::Desync:
            WriteDesyncReport(*session.Desync());
            text = InLanguage("パソコンどうしのゲームの状態がずれたので、ネット対戦を止めました。\n報告: ",
                              "The computers' games went out of step, so the online game stopped.\nReport: ");
            text += g_net->report_path.empty() ? InLanguage("書き出せませんでした", "could not be written")
                                               : g_net->report_path;
            break;
        case NetGameEnd::BrokenPeer:
            text = InLanguage("ほかのパソコンから正しくないデータが届いたので、ネット対戦を終わります。",
                              "Another computer sent data that makes no sense: the online game ends.");
            break;
        case NetGameEnd::Playing:
        case NetGameEnd::Left:
            break;
    }
    SetFrameLockstep(nullptr);
    // For Left, or an end that yields no text, the window closes without a message.
    if (!text.empty()) ShowMessageBox(text.c_str(), InLanguage("ネット対戦", "Online game"));
    DestroyMainWindow();
}

// Turns the host's save to continue into the message the session carries to joiners at the start;
// SaveOfImage turns it back on each joiner.
SaveImageMessage HostSaveImage() {
    SaveToContinue save = ReadSaveToContinue();
    SaveImageMessage image;
    switch (save.kind) {
        case SaveToContinue::Kind::kNone:
            image.kind = SaveImageKind::None;
            break;
        case SaveToContinue::Kind::kUnreadable:
            image.kind = SaveImageKind::Unreadable;
            break;
        case SaveToContinue::Kind::kBytes:
            image.kind = SaveImageKind::Bytes;
            image.bytes = std::move(save.bytes);
            break;
    }
    return image;
}

SaveToContinue SaveOfImage(const SaveImageMessage& image) {
    switch (image.kind) {
        case SaveImageKind::None:
            return {};
        case SaveImageKind::Unreadable:
            return {SaveToContinue::Kind::kUnreadable, {}};
        case SaveImageKind::Bytes:
            break;
    }
    return {SaveToContinue::Kind::kBytes, image.bytes};
}

// The game begins: the restarts take the host's seed, and a joiner continues what its host continues.
void BeginPlaying() {
    // This is set first, so FrameMayRun calls BeginPlaying only once.
    g_net->started = true;
    const StartMessage& start = g_net->session->Start();
    for (int slot = 0; slot < kPlayers; ++slot) {
        // The lists are filled in slot order, so each machine's list is ascending and a person's
        // index at that machine is their position in the list.
        g_net->slots[start.slot_owner[static_cast<size_t>(slot)]].push_back(slot);
    }
    // The clock is installed before the restart, so the restart already reads the host's seed.
    SetClockSource(&kSessionClock);
    RestartGameNow();
    NetSession& session = *g_net->session;
    // The guides show the keys each player is played with at the machine that plays it.
    int keyboard_players[kPlayers] = {};
    for (int machine = 0; machine < session.Steps().Machines(); ++machine) {
        const std::vector<int>& slots = SlotsOf(machine);
        for (size_t person = 0; person < slots.size(); ++person)
            keyboard_players[slots[person]] = static_cast<int>(person);
    }
    SetKeyboardPlayers(keyboard_players);
    // The host keeps its own save; a joiner keeps the host's save in memory, so it continues what
    // the host continues.
    if (session.Hosting()) return;
    KeepSaveInMemory(SaveOfImage(session.HostSave()));
}

bool FrameMayRun() {
    NetSession& session = *g_net->session;
    // The session is serviced on every due frame, even while the lobby or a wait holds frames
    // back.
    session.Service();
    switch (session.State()) {
        case NetSessionState::Connecting:
            ShowNotice(NetworkNotice::Connecting, 0);
            return false;
        case NetSessionState::Lobby:
            if (session.Hosting() && HostWantsToStart() &&
                session.StartGame(CurrentTimeSeconds(), HostSaveImage())) {
                g_net->notice_shown = false;
                // The game itself begins on a later call, once the session reports Running.
                return false;
            }
            ShowNotice(session.Hosting() ? NetworkNotice::HostLobby : NetworkNotice::JoinLobby,
                       session.LobbyMachines());
            return false;
        case NetSessionState::Running:
            if (!g_net->started) BeginPlaying();
            break;
        case NetSessionState::Stopping:
            // No frames run while the session stops; its end is handled once the state reaches
            // Ended.
            return false;
        case NetSessionState::Ended:
            EndGameForSession();
            return false;
    }
    if (session.Steps().Ready()) {
        g_net->waiting = false;
        g_net->notice_shown = false;
        return true;
    }
    const uint32_t now = MachineTimeMs();
    if (!g_net->waiting) {
        g_net->waiting = true;
        g_net->waiting_since_ms = now;
    } else if (now - g_net->waiting_since_ms >= kWaitNoticeAfterMs) {
        ShowNotice(NetworkNotice::Waiting, 0);
    }
    return false;
}

const FrameLockstep kNetLockstep{FrameMayRun, ExchangeInput};

}  // namespace

// On failure the player is told the session's problem and no game state is made. On success the
// current clock is kept for leaving, and frame-counted ticks take the place of the window timers.
bool OpenNetworkGame(const NetGameSetup& setup) {
    NetSessionSetup session_setup;
    session_setup.choice = setup.choice;
    session_setup.language = g_language;
    session_setup.game_version = KORO_GAME_VERSION;
    std::string problem;
    std::unique_ptr<NetSession> session = NetSession::Open(session_setup, problem);
    if (!session) {
        const std::string text =
            std::string(InLanguage("ネット対戦を始められません: ", "The online game cannot start: ")) +
            problem;
        ShowMessageBox(text.c_str(), InLanguage("ネット対戦", "Online game"));
        return false;
    }
    g_net = std::make_unique<NetGame>();
    g_net->setup = setup;
    g_net->session = std::move(session);
    g_net->outer_clock = &CurrentClockSource();
    // Every machine ticks its timers at the same frames instead.
    KillWindowTimer(kSecondTimerId);
    KillWindowTimer(kTenthTimerId);
    SetFrameLockstep(&kNetLockstep);
    SetFrameOverlay(DrawNotices);
    return true;
}

bool NetworkGameOpen() {
    return g_net != nullptr && g_net->session->State() != NetSessionState::Ended;
}

void LeaveNetworkGame(uint32_t wait_ms) {
    if (g_net == nullptr) return;
    NetSession& session = *g_net->session;
    if (NetworkGameOpen()) {
        // A running host keeps servicing the session for up to wait_ms while joiners are still
        // connected, and only then leaves.
        if (session.Hosting() && session.State() == NetSessionState::Running) {
            const uint32_t started = MachineTimeMs();
            while (session.State() == NetSessionState::Running && session.ConnectedJoiners() > 0 &&
                   MachineTimeMs() - started < wait_ms) {
                session.Service();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        session.Leave();
        g_net->end = NetGameEnd::Left;
    }
    // The hooks, the overlay and the clock are put back even when the game had already ended.
    SetFrameLockstep(nullptr);
    SetFrameOverlay(nullptr);
    ReleaseNetworkNotices();
    SetClockSource(g_net->outer_clock);
}

int NetworkInputDelay() {
    return g_net != nullptr && g_net->started ? g_net->session->Start().input_delay : 0;
}

NetGameEnd NetworkGameEnd() {
    return g_net == nullptr ? NetGameEnd::Playing : g_net->end;
}

// autoplay: runs the real game headless on a virtual clock, fed by an input script, and reports what
// happened. Run from the game's folder. Same arguments, same output and screenshots.
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "game/data/language.h"
#include "game/graphics/display.h"
#include "game/modes/frame_driver.h"
#include "game/modes/game_modes.h"
#include "game/modes/timer_ticks.h"
#include "game/net/net_game.h"
#include "game/platform/clock.h"
#include "game/platform/compositor.h"
#include "game/platform/frame_png.h"
#include "game/platform/input_devices.h"
#include "game/platform/window.h"
#include "game/rules/game_state.h"
#include "game/save/save_data.h"
#include "game/scenes/events.h"
#include "game/shell/save_place.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"
#include "game/shell/state_dump.h"
#include "tools/autoplay/hang_watch.h"
#include "tools/autoplay/input_script.h"
#include "tools/autoplay/invariants.h"
#include "tools/common/whole_file.h"

namespace {

// Each new logic frame advances the virtual clock by this many milliseconds.
constexpr uint32_t kFrameMs = 17;
// The exit statuses below are returned only after the summary line has been printed.
constexpr int kCheckFailedExit = 3;
constexpr int kDesyncExit = 4;
constexpr int kNetworkEndedExit = 5;
// A network game that runs no frame for this long has lost its machines.
constexpr auto kNetworkStall = std::chrono::seconds(60);
// With --realtime, frame N is due N * 16.67 ms after frame 0 ran; for example, frame 3 is due at
// 50 ms.
constexpr double kRealFrameMs = 1000.0 / 60.0;

struct Options {
    long frames = 300;
    uint32_t seed = 1;
    std::string keys_file;
    // A shot has one path per frame, and a later --shot for the same frame replaces it. A state is
    // a multimap, so one frame may have several paths.
    std::map<long, std::string> shots;
    std::multimap<long, std::string> states;
    bool trace = false;
    bool timedemo = false;
    bool check = false;
    NetworkChoice network;
    int machines = 2;
    // The default of -1 never matches, because frames start at 0.
    long spoil_at = -1;
    bool realtime = false;
};

// The game reads time only through kVirtualClock. This value moves only by kFrameMs per new frame
// and by the clock's second function.
uint32_t g_virtual_ms = 0x10000;
uint32_t g_seed = 1;
// Supplies the current virtual time, a function that adds the given milliseconds to it without
// waiting, and the seed in g_seed.
const ClockSource kVirtualClock{[] { return g_virtual_ms; }, [](uint32_t ms) { g_virtual_ms += ms; },
                                [] { return g_seed; }};

constexpr const char* kUsage =
    "usage: autoplay [--frames N] [--seed S] [--keys FILE] [--shot N:PATH.png]... [--state N:PATH.json]...\n"
    "                [--entry-state M:PATH.json]... [--trace] [--timedemo] [--check] [--lang ja|en]\n"
    "  --frames N        logic frames to run (300), then shut down\n"
    "  --seed S          the time in seconds every restart seeds the random source with (1)\n"
    "  --keys FILE       input script, one event a line:\n"
    "                      FRAME down|up|press KEY      (KEY: SPACE RETURN UP DOWN LEFT RIGHT A..Z 0..9 "
    "F1..F15\n"
    "                                                    PGUP PGDN LALT LCTRL LSHIFT LBRACKET RALT RCTRL "
    "RSHIFT\n"
    "                                                    RBRACKET, or ESCAPE, the window's key)\n"
    "                      FRAME pad P axis x|y VALUE   (-100..100)\n"
    "                      FRAME pad P button B down|up\n"
    "                      FRAME mouse X Y\n"
    "                      FRAME mouse left|right down|up\n"
    "                    and as a recorded game (korokoro --record) writes them:\n"
    "                      FRAME player P BUTTON down|up  (BUTTON: confirm raise lower down left right up)\n"
    "                      FRAME timer second|tenth     (a window timer's tick; a script that has them\n"
    "                                                    replaces the clock's own)\n"
    "                      FRAME seed S                 (restarts from FRAME on seed with S, not --seed)\n"
    "  --shot N:PATH.png a screenshot of the frame drawn at logic frame N\n"
    "  --state N:PATH.json  the game state after logic frame N as one JSON object\n"
    "  --entry-state M:PATH.json  the game state as mode M is entered, before the mode sets anything up\n"
    "                    (written again at every entry: the last one stays)\n"
    "  --trace           print the frame and mode whenever a mode is entered (frame N mode M), and the\n"
    "                    kind of every personal or town event as it shows (event N KIND)\n"
    "  --timedemo        no drawing; the summary adds fps=\n"
    "  --check           after every mode change, check the game state's invariants (lot owners, stocks,\n"
    "                    money, pinkies, pool), and watch for a game that enters no mode for 20000 frames\n"
    "                    away from the title; the first failure prints \"autoplay: frame N mode M: ...\"\n"
    "                    on the error stream and ends the run with exit status 3\n"
    "  --lang ja|en      the edition to play: Japanese (the default) or English\n"
    "  --host PORT       host a network game on PORT; it starts once --machines N machines (2) are in\n"
    "  --join ADDRESS:PORT  join the network game of the host at ADDRESS:PORT; its seed is the host's\n"
    "                    (every machine plays its own script as its own people; the end of --frames\n"
    "                    leaves the game, the host after its joiners have left; exit 4 after a desync,\n"
    "                    5 when the game ended otherwise before --frames; the summary adds input_delay=,\n"
    "                    seconds= from the first frame, and the frames that waited for another machine)\n"
    "  --spoil-state-at N  adds 1 to the first player's money after logic frame N, as a bug would\n"
    "  --realtime        runs the logic frames at the game's own pace of 60 a second, not at once\n"
    "The game's data and save are found as the game finds them: the data in the current folder, beside the\n"
    "harness or in the installed data folder, the save beside the data or in the user's data folder.\n"
    "The last line sums up: frames= mode= exit= rounds= (rounds played) money= (the four players')\n"
    "winner= (the first-ranked player's character once the last round is over, else -1).\n";

// Every mode entered, with the logic frame that entered it (a frame may pass through several).
long g_traced_frame = 0;
// Uses g_traced_frame, which the main loop sets before each frame's work.
void TraceMode(int32_t mode) {
    std::printf("frame %ld mode %d\n", g_traced_frame, mode);
}
// Registered as the event listener only when --trace is given.
void TraceEvent(const char* kind) {
    std::printf("event %ld %s\n", g_traced_frame, kind);
}

// What watches the modes entered: the trace and the checks.
bool g_tracing = false;
// Set by every entry during a frame, and cleared by GameStillSound after that frame.
bool g_mode_entered = false;
InvariantChecker g_invariants;
// Keyed by mode number. The file is rewritten at each entry of that mode, so the last entry's
// state is what remains.
std::map<long, std::string> g_entry_states;  // by mode
void ModeEntered(int32_t mode) {
    if (g_tracing) TraceMode(mode);
    const auto entry_state = g_entry_states.find(mode);
    if (entry_state != g_entry_states.end() && !WriteGameStateJson(g_traced_frame, entry_state->second)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", entry_state->second.c_str());
    }
    g_mode_entered = true;
    g_invariants.NoteModeEntered(mode);
}

// After a frame: the invariants when the mode changed, and whether the game has stopped moving. False,
// with one line for each fault, when something is wrong.
bool GameStillSound(long frame, HangWatch& hang_watch) {
    // Passing the entered flag lets a re-entry of the same mode count as a change.
    const bool changed = hang_watch.Observe(frame, g_current_mode, g_mode_entered);
    // Cleared whatever the result, so that the next frame sees only its own entries.
    g_mode_entered = false;
    bool sound = true;
    // The invariants run only on a change. The hang test below runs on every frame.
    if (changed) {
        for (const std::string& broken : g_invariants.Check()) {
            std::fprintf(stderr, "autoplay: frame %ld mode %d: invariant broken: %s\n", frame, g_current_mode,
                         broken.c_str());
            sound = false;
        }
    }
    if (hang_watch.Hung(frame)) {
        std::fprintf(stderr, "autoplay: frame %ld mode %d: hang: no mode entered since frame %ld\n", frame,
                     g_current_mode, hang_watch.LastChange());
        sound = false;
    }
    return sound;
}

// The character of the game's winner, -1 while the game has not ended.
int32_t WinnerCharacter() {
    // A played-round count above RoundLimit() means the last round is over.
    if (GameView().rounds_played <= RoundLimit()) return -1;
    return PlayerRecord(PlayerAtRank(0)).character;
}

int Usage(const char* problem) {
    std::fprintf(stderr, "autoplay: %s\n%s", problem, kUsage);
    return 2;
}

// Uses base 10. It rejects empty text, trailing characters and negative values: "12a" and "-1"
// both fail.
bool ParseNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option whose value is missing or does not parse falls through to "cannot use":
        // "--frames -1" reports "cannot use \"--frames\"".
        const bool has_value = i + 1 < argc;
        long number = 0;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--timedemo") {
            options.timedemo = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--frames" && has_value && ParseNumber(argv[i + 1], number)) {
            options.frames = number;
            ++i;
        } else if (arg == "--seed" && has_value && ParseNumber(argv[i + 1], number) &&
                   number <= 0xFFFFFFFFL) {
            options.seed = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--lang" && has_value) {
            // The value is consumed even when it is wrong, but the error return ends parsing
            // anyway.
            const std::optional<Language> language = LanguageFromCode(argv[++i]);
            if (!language) {
                problem = "--lang wants ja or en";
                return false;
            }
            g_language = *language;
        } else if (arg == "--host" && has_value) {
            const std::optional<uint16_t> port = ParseNetworkPort(argv[++i]);
            if (!port) {
                problem = "--host wants a port, 1 to 65535";
                return false;
            }
            options.network.role = NetworkRole::Host;
            options.network.port = *port;
        } else if (arg == "--join" && has_value) {
            const std::optional<NetworkChoice> target = ParseJoinTarget(argv[++i]);
            if (!target) {
                problem = "--join wants ADDRESS:PORT";
                return false;
            }
            // Joining replaces the whole network choice, role included.
            options.network = *target;
        } else if (arg == "--machines" && has_value && ParseNumber(argv[i + 1], number) && number >= 2 &&
                   number <= 4) {
            options.machines = static_cast<int>(number);
            ++i;
        } else if (arg == "--spoil-state-at" && has_value && ParseNumber(argv[i + 1], number)) {
            options.spoil_at = number;
            ++i;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--keys" && has_value) {
            options.keys_file = argv[++i];
        } else if ((arg == "--shot" || arg == "--state" || arg == "--entry-state") && has_value) {
            const std::string spec = argv[++i];
            const auto colon = spec.find(':');
            // Needs a colon, a number before it and a non-empty path after it. For example, "5:"
            // and "x:a.png" are both rejected.
            if (colon == std::string::npos || !ParseNumber(spec.substr(0, colon).c_str(), number) ||
                colon + 1 == spec.size()) {
                problem = arg + " wants N:PATH, not \"" + spec + "\"";
                return false;
            }
            // From the folder the harness was started in: the game may move to its data folder.
            const std::string path = std::filesystem::absolute(spec.substr(colon + 1)).string();
            if (arg == "--shot") {
                options.shots[number] = path;
            } else if (arg == "--entry-state") {
                // The number here is a mode, not a frame. It goes to the global map because
                // ModeEntered reads it.
                g_entry_states[number] = path;
            } else {
                options.states.emplace(number, path);
            }
        } else {
            problem = "cannot use \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

// With no --keys, the script stays empty and every frame runs without scripted events.
bool LoadScript(const std::string& path, InputScript& script, std::string& problem) {
    if (path.empty()) return true;
    std::string text;
    if (!ReadWholeFile(path, text)) {
        problem = "cannot read " + path;
        return false;
    }
    if (!ParseInputScript(text, script, problem)) {
        problem = path + ": " + problem;
        return false;
    }
    return true;
}

// A seed the script gives from `frame` on.
void TakeScriptSeed(const InputScript& script, long frame) {
    // Seeds are keyed by int frame, so the long frame is narrowed for the lookup.
    const auto seed = script.seeds.find(static_cast<int>(frame));
    if (seed != script.seeds.end()) g_seed = seed->second;
}

// The frames a network game waited for other machines, and for how long.
struct NetworkWaits {
    // Counts only the frames that had to wait, not every frame.
    long frames = 0;
    double total_ms = 0;
    double longest_ms = 0;
    bool waiting = false;
    std::chrono::steady_clock::time_point since;

    // One more turn of waiting; false once the wait has gone on too long.
    bool Wait() {
        const auto now = std::chrono::steady_clock::now();
        if (!waiting) {
            waiting = true;
            since = now;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // The stall is measured from the start of this stretch of waiting to the moment taken
        // before the sleep.
        return now - since < kNetworkStall;
    }
    void Ran() {
        // A frame that ran without waiting leaves the totals alone.
        if (!waiting) return;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
        ++frames;
        total_ms += ms;
        longest_ms = std::max(longest_ms, ms);
        // Clearing the flag makes the next wait start a new stretch.
        waiting = false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    InputScript script;
    std::string problem;
    // Usage prints the problem and the usage text and returns status 2.
    if (!ParseOptions(argc, argv, options, problem) || !LoadScript(options.keys_file, script, problem)) {
        return Usage(problem.c_str());
    }

    // Headless: no sound device unless one is asked for (SDL_AUDIODRIVER=disk captures the mix).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_seed = options.seed;
    // A "0 seed" line must take effect before StartGame, because the start-up already seeds.
    TakeScriptSeed(script, 0);  // the first restart comes with the start-up, before frame 0
    // The clock and the scripted input are installed before the game starts, so the game never
    // sees real time or real devices.
    SetClockSource(&kVirtualClock);
    UseScriptedInput(true);
    if (script.pads_used > 0 && !AttachVirtualPads(script.pads_used)) {
        std::fprintf(stderr, "autoplay: cannot attach %d virtual pads\n", script.pads_used);
        return 1;
    }
    // EnterDataFolder may change the working folder, which is why the output paths were made
    // absolute while the options were parsed.
    PlaceSave(EnterDataFolder());
    StartOptions start;
    start.headless = true;
    if (!StartGame(start)) {
        std::fprintf(stderr, "autoplay: the game did not start\n");
        return 1;
    }
    SetDrawingEnabled(!options.timedemo);
    if (options.trace) {
        g_tracing = true;
        SetEventListener(TraceEvent);
    }
    SetModeEnteredListener(ModeEntered);
    BeginMessageLoop();
    // When the script carries the timer ticks, the window's own timers are killed, so that only
    // the scripted ticks reach the game.
    if (script.timer_ticks) {
        KillWindowTimer(kSecondTimerId);
        KillWindowTimer(kTenthTimerId);
    }
    const bool networked = options.network.role != NetworkRole::None;
    if (networked) {
        NetGameSetup net;
        net.choice = options.network;
        // Only the host waits for a number of machines; a joiner passes 0.
        net.start_with_machines = options.network.role == NetworkRole::Host ? options.machines : 0;
        net.state_text = GameStateJson;
        if (!CurrentSaveFolders().written.empty()) net.report_folder = CurrentSaveFolders().written.string();
        // When the network game cannot open, the started game is shut down before returning 1.
        if (!OpenNetworkGame(net)) {
            EndGame();
            return 1;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    auto first_frame_at = started;
    int exit_code = 0;
    bool running = true;
    bool check_failed = false;
    HangWatch hang_watch;
    NetworkWaits waits;
    long frame = 0;
    // Lets a frame that is repeated after a network wait skip reapplying its events and seed, and
    // skip advancing the clock again.
    long applied_frame = -1;
    for (; frame < options.frames && running; ++frame) {
        g_traced_frame = frame;
        if (applied_frame != frame) {
            ApplyScriptFrame(script, static_cast<int>(frame));
            TakeScriptSeed(script, frame);
            applied_frame = frame;
            g_virtual_ms += kFrameMs;
        }
        // Frame 0 runs at once; later frames sleep until their slot after frame 0's end.
        if (options.realtime && frame > 0) {
            std::this_thread::sleep_until(first_frame_at + std::chrono::microseconds(static_cast<long>(static_cast<double>(frame) * kRealFrameMs * 1000)));
        }
        // Messages already queued, including scripted escape and timer ticks, are handled before
        // the frame runs. A quit stops the loop.
        running = DispatchPendingMessages(exit_code);
        if (!running) break;
        const long steps_before = CurrentFrameStep();
        RunFrame();
        // An unchanged step count means RunFrame advanced no logic step, because it is waiting for
        // another machine.
        if (networked && CurrentFrameStep() == steps_before) {
            // The frame waits for another machine's input.
            if (!waits.Wait()) {
                std::fprintf(stderr, "autoplay: frame %ld: the network game ran no frame for %lld s\n", frame,
                             static_cast<long long>(kNetworkStall.count()));
                break;
            }
            // With the continue's ++frame, the same frame number is tried again. The frame count
            // and the script stay on it until a step runs.
            --frame;
            running = DispatchPendingMessages(exit_code);
            continue;
        }
        // Frame 0's end is the time base for seconds= and for --realtime. Resetting the waits
        // drops the time spent before the first frame.
        if (frame == 0) {
            first_frame_at = std::chrono::steady_clock::now();
            waits = NetworkWaits{};  // the lobby's wait is not a frame's
        } else {
            waits.Ran();
        }
        // Changes only this machine's state, after the frame has run and before the checks and
        // outputs.
        if (frame == options.spoil_at) PlayerRecord(0).money += 1;
        // A failed check ends the loop before this frame's screenshot and state files are written.
        if (options.check && !GameStillSound(frame, hang_watch)) {
            check_failed = true;
            break;
        }
        const auto shot = options.shots.find(frame);
        if (shot != options.shots.end() && !SaveFramePng(shot->second.c_str())) {
            std::fprintf(stderr, "autoplay: cannot write %s\n", shot->second.c_str());
        }
        // Writes every --state path given for this frame.
        const auto [first_state, last_state] = options.states.equal_range(frame);
        for (auto state = first_state; state != last_state; ++state) {
            if (!WriteGameStateJson(frame, state->second)) {
                std::fprintf(stderr, "autoplay: cannot write %s\n", state->second.c_str());
            }
        }
        // Picks up a quit requested during the frame, so that the loop ends before the next frame.
        running = DispatchPendingMessages(exit_code);  // the quit request ends the program inside RunFrame
    }
    const auto ended = std::chrono::steady_clock::now();
    // seconds= covers start-up as well; playing covers only the time from frame 0's end.
    const double seconds = std::chrono::duration<double>(ended - started).count();
    const double playing = std::chrono::duration<double>(ended - first_frame_at).count();
    // The mode, winner and network outcome are read before the network game is left and the game
    // is ended.
    const int32_t final_mode = g_current_mode;
    const int32_t winner = WinnerCharacter();
    const NetGameEnd network_end = NetworkGameEnd();
    // The host passes 20000 and joiners pass 0. Per the usage text, the host leaves only after its
    // joiners have left.
    if (networked) LeaveNetworkGame(options.network.role == NetworkRole::Host ? 20000 : 0);
    // The window is destroyed, and its messages handled, only when no quit ended the loop.
    if (running) {
        DestroyMainWindow();
        DispatchPendingMessages(exit_code);
    }
    EndGame();

    // frames= is the loop counter. A full run of --frames 300 prints 300; a break at frame 120
    // prints 120.
    std::printf("frames=%ld mode=%d exit=%d rounds=%d money=%d,%d,%d,%d", frame, final_mode, exit_code,
                GameView().rounds_played, GameView().players[0].money, GameView().players[1].money,
                GameView().players[2].money, GameView().players[3].money);
    std::printf(" winner=%d", winner);
    // The frame count is divided by the whole run's time, start-up included; a run of zero time
    // prints 0.
    if (options.timedemo) std::printf(" fps=%.0f", seconds > 0 ? static_cast<double>(frame) / seconds : 0.0);
    if (networked) {
        std::printf(" input_delay=%d seconds=%.2f waited_frames=%ld waited_ms=%.0f longest_wait_ms=%.0f",
                    NetworkInputDelay(), playing, waits.frames,
                    waits.total_ms, waits.longest_ms);
    }
    std::printf("\n");
    // A failed check takes precedence over the network outcome. A game still playing, or one that
    // was left, falls through to the game's own exit code.
    if (check_failed) return kCheckFailedExit;
    if (network_end == NetGameEnd::Desync) return kDesyncExit;
    if (network_end != NetGameEnd::Playing && network_end != NetGameEnd::Left) return kNetworkEndedExit;
    return exit_code;
}

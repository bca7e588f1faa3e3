// A game recorded as it runs: a pad's button is written as the button of the player the pad belongs to,
// with the start's seed and the window timers' ticks, and the state is written as the window goes.
#include "game/shell/game_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/modes/frame_driver.h"
#include "game/platform/input_devices.h"
#include "game/shell/shell.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// A whole line of the script: "\nFRAME rest".
std::string Line(long frame, const char* rest) {
    std::string line = "\n";
    line += std::to_string(frame);
    line += rest;
    return line;
}

// Runs the loop until `frames` more steps have run.
void RunSteps(long frames) {
    int exit_code = 0;
    const long until = CurrentFrameStep() + frames;
    while (CurrentFrameStep() < until) ASSERT_TRUE(RunMessageLoopTurn(exit_code));
}

TEST(GameRecorder, APadsButtonIsRecordedAsItsPlayersAndTheStateAsTheWindowGoes) {
    const fs::path folder = fs::temp_directory_path() / ("game_recorder_test." + std::to_string(::getpid()));
    fs::create_directories(folder);
    const RecordedFiles files{(folder / "game.keys").string(), (folder / "end.json").string()};
    std::string problem;
    ASSERT_TRUE(StartRecording(files, problem)) << problem;

    ASSERT_TRUE(AttachVirtualPads(2));
    StartOptions options;
    options.headless = true;
    ASSERT_TRUE(StartGame(options));
    BeginMessageLoop();
    const long pressed_at = CurrentFrameStep() + 20;
    RunSteps(20);
    SetVirtualPadButton(1, 0, true);  // the second pad's first button: the second player's confirm
    RunSteps(10);
    SetVirtualPadButton(1, 0, false);
    RunSteps(10);
    const long last_frame = CurrentFrameStep() - 1;
    DestroyMainWindow();
    int exit_code = -1;
    while (RunMessageLoopTurn(exit_code)) {
    }
    EndGame();

    const std::string script = FileText(files.script_path);
    EXPECT_NE(script.find("autoplay --frames " + std::to_string(last_frame + 1) + " "), std::string::npos)
        << script;
    EXPECT_NE(script.find("\n0 seed "), std::string::npos) << script;  // the start's restart
    EXPECT_NE(script.find(" timer tenth\n"), std::string::npos) << script;
    EXPECT_NE(script.find(Line(pressed_at, " player 1 confirm down\n")), std::string::npos) << script;
    EXPECT_NE(script.find(" player 1 confirm up\n"), std::string::npos) << script;
    EXPECT_EQ(script.find(" pad "), std::string::npos) << "pads are recorded by what they do";
    const std::string state = FileText(files.state_path);
    EXPECT_NE(state.find(",\"frame\":" + std::to_string(last_frame) + ","), std::string::npos) << state;
    fs::remove_all(folder);
}

}  // namespace

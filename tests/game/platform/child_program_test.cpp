// Starting another program and waiting for it: its exit status comes back; a program that cannot be
// started, or that a signal ends, gives -1; programs of ours are looked for beside the running one.
#include "game/platform/child_program.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

int RunAndWait(const std::string& path) {
    ChildProgram program = StartProgram(path);
    return WaitForProgram(program);
}

TEST(ChildProgram, GivesTheExitStatusOrMinusOneWhenItDidNotEndByItself) {
    EXPECT_EQ(RunAndWait("/bin/true"), 0);
    EXPECT_EQ(RunAndWait("/bin/false"), 1);
    EXPECT_EQ(StartProgram("/nonexistent/korokoro-settings").pid, -1);
    EXPECT_EQ(RunAndWait("/nonexistent/korokoro-settings"), -1);
    EXPECT_EQ(RunAndWait(""), -1);
    ChildProgram waited = StartProgram("/bin/true");
    EXPECT_EQ(WaitForProgram(waited), 0);
    EXPECT_EQ(WaitForProgram(waited), -1) << "a program is waited for once";

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("child_program_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto script = [&](const char* name, const char* body) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path.string();
    };
    EXPECT_EQ(RunAndWait(script("status", "exit 65")), 65);
    EXPECT_EQ(RunAndWait(script("killed", "kill -9 $$")), -1);
    std::filesystem::remove_all(folder);
}

TEST(ChildProgram, OurProgramsAreLookedForBesideTheRunningOne) {
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ProgramBesideUs("korokoro-settings"), (running.parent_path() / "korokoro-settings").string());
}

// A program that asked to end with the one that started it ends when that one is gone: here a grandchild
// of the test, whose parent ends at once; the grandchild holds a pipe open until it ends.
TEST(ChildProgram, ADialogDoesNotOutliveTheProgramThatStartedIt) {
    int pipe_ends[2], asked[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    ASSERT_EQ(pipe(asked), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        if (fork() == 0) {
            close(pipe_ends[0]);
            EndWithTheProgramThatStartedUs();
            close(asked[1]);
            sleep(30);  // the dialog, waiting for the player
            _exit(0);
        }
        close(asked[1]);
        char byte = 0;
        if (read(asked[0], &byte, 1) < 0) _exit(1);  // until the grandchild has asked
        _exit(0);
    }
    close(asked[0]);
    close(asked[1]);
    close(pipe_ends[1]);
    waitpid(parent, nullptr, 0);
    pollfd watch{pipe_ends[0], POLLIN, 0};
    ASSERT_EQ(poll(&watch, 1, 5000), 1) << "the grandchild outlived its parent by five seconds";
    char byte = 0;
    EXPECT_EQ(read(pipe_ends[0], &byte, 1), 0) << "the pipe ends with the grandchild";
    close(pipe_ends[0]);
}

}  // namespace

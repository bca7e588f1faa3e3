/*
 * Finds, starts and reaps our own helper programs: ProgramBesideUs builds a path in the running
 * executable's folder, StartProgram spawns it directly with posix_spawn, and WaitForProgram reaps
 * it once and then marks it as none.
 */
#include "game/platform/child_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

extern char** environ;

std::string ProgramBesideUs(const char* name) {
    std::error_code error;
    // /proc/self/exe links to the running executable; any read error gives an empty path.
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || running.parent_path().empty()) return {};
    return (running.parent_path() / name).string();
}

ChildProgram StartProgram(const std::string& path) {
    if (path.empty()) return {};
    std::string program = path;
    // posix_spawn takes non-const argv strings, hence the mutable copy; argv[0] is the path.
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return {};
    return {child};
}

int WaitForProgram(ChildProgram& program) {
    if (program.pid < 0) return -1;
    int status = 0;
    pid_t ended = 0;
    // A signal interrupting the wait restarts it; other failures leave ended negative, giving -1.
    while ((ended = waitpid(program.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // Cleared even when waitpid failed, so a later wait returns -1 at once.
    program.pid = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void EndWithTheProgramThatStartedUs() {
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have ended between the two calls: then nobody would send the signal.
    if (getppid() != parent) raise(SIGTERM);
}

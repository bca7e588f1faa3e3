/*
 * Starts programs with posix_spawnp and an argument vector, optionally in another folder and with
 * output sent to /dev/null. ShellOpen chooses between starting an executable directly, with
 * parameters split by SplitParameters, and handing a file or URL to xdg-open; WaitForProgram waits
 * for what either one started.
 */
#include "setup/platform/process_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>

extern char** environ;

namespace {

// Splits at blanks and tabs outside double quotes and drops the quotes themselves; have records
// that a quote was seen, so a "b c" "" gives a, b c and an empty argument.
std::vector<std::string> SplitParameters(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    bool have = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            have = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (have) out.push_back(current);
            current.clear();
            have = false;
        } else {
            current += c;
            have = true;
        }
    }
    if (have) out.push_back(current);
    return out;
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// "scheme:..." as RFC 3986 spells a scheme.
bool LooksLikeUrl(const std::string& text) {
    std::string::size_type colon = text.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (std::string::size_type i = 1; i < colon; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[PATH_MAX];
    // When the current folder cannot be read, the path is left relative.
    return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + path : path;
}

}  // namespace

int StartProgram(const std::vector<std::string>& argv, const std::string& working_folder, bool quiet) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The chdir happens only in the child, so the installer's own current folder is unchanged.
    if (!working_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than setting errno.
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? static_cast<int>(pid) : -1;
}

void WaitForProgram(int process) {
    int status = 0;
    // Retries only when a signal interrupted the wait; any other error, such as a process that is
    // no child of ours, ends it.
    while (waitpid(static_cast<pid_t>(process), &status, 0) < 0 && errno == EINTR) {
    }
}

int ShellOpen(const std::string& file, const std::string& parameters) {
    if (file.empty()) return -1;
    std::string::size_type cut = file.find_last_of('/');
    struct stat st {};
    bool on_disk = stat(file.c_str(), &st) == 0;
    // A URL has no folder of its own to start in.
    std::string folder =
        on_disk && cut != std::string::npos ? Absolute(file.substr(0, cut + 1)) : std::string();
    if (on_disk && IsExecutableFile(file)) {
        std::vector<std::string> argv{Absolute(file)};
        for (std::string& arg : SplitParameters(parameters)) argv.push_back(std::move(arg));
        return StartProgram(argv, folder, false);
    }
    // As the shell would, refuse a file that is not there rather than start a handler that fails later.
    if (!on_disk && !LooksLikeUrl(file)) return -1;
    // xdg-open takes one file or URL; the handler it picks decides on arguments of its own.
    return StartProgram({"xdg-open", on_disk ? Absolute(file) : file}, folder, false);
}

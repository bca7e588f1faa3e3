/*
 * Keeps a registry of string values in text stores: each read loads the whole file, and each
 * change loads it, edits it and rewrites it through WriteFileAtomically, or removes it once it is
 * empty. Keys are compared after NormalKey, which folds ASCII case and drops empty backslash
 * segments; value names are compared with EqualIgnoringAsciiCase. KStoreLock takes an exclusive,
 * non-blocking flock on the user store's folder, and RunUninstall holds it for the whole
 * uninstall.
 */
#include "setup/platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <vector>

#include "setup/platform/atomic_file.h"
#include "setup/platform/escaped_text.h"
#include "setup/platform/text_encoding.h"
#include "setup/platform/xdg_base.h"

namespace {

// One line per value: key TAB name TAB text, with backslash escapes for '\\', TAB, CR and LF.
constexpr const char* kHeader = "setup-registry 1";

struct Entry {
    std::string key;
    std::string name;
    std::string text;
};

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "Software\\A\\" and "\\software\\a" name the same key.
std::string NormalKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += Fold(c);
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

bool SameKey(const std::string& a, const std::string& b) {
    return NormalKey(a) == NormalKey(b);
}

bool SameName(const std::string& a, const std::string& b) {
    return EqualIgnoringAsciiCase(a, b);
}

// Lines that do not parse are dropped: a damaged record must not hide the others.
std::optional<std::vector<Entry>> LoadStore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<Entry> entries;
    std::string line;
    // A file without the header line reads as an empty store, not as an unreadable one; a later
    // write then replaces it whole.
    if (!std::getline(in, line) || line != kHeader) return entries;
    while (std::getline(in, line)) {
        std::string::size_type tab1 = line.find('\t');
        // Only the first two tabs split the line; any later tab stays in the text.
        std::string::size_type tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        // A zero byte cannot be part of a path or name the system would see whole.
        if (tab2 == std::string::npos || line.find('\0') != std::string::npos) continue;
        auto key = UnescapeBackslashed(line.substr(0, tab1));
        auto name = UnescapeBackslashed(line.substr(tab1 + 1, tab2 - tab1 - 1));
        auto text = UnescapeBackslashed(line.substr(tab2 + 1));
        // One bad escape in any field drops the whole line.
        if (key && name && text) entries.push_back({*key, *name, *text});
    }
    return entries;
}

bool SaveStore(const std::string& path, const std::vector<Entry>& entries) {
    std::string bytes = std::string(kHeader) + "\n";
    for (const Entry& e : entries)
        bytes += EscapeBackslashed(e.key) + "\t" + EscapeBackslashed(e.name) + "\t" +
                 EscapeBackslashed(e.text) + "\n";
    return WriteFileAtomically(path, bytes);
}

std::string ReadFrom(const std::string& path, const std::string& key, const std::string& value,
                     const std::string& fallback) {
    auto entries = LoadStore(path);
    if (!entries) return fallback;
    for (const Entry& e : *entries) {
        if (SameKey(e.key, key) && SameName(e.name, value)) return e.text;
    }
    return fallback;
}

bool FileExists(const std::string& path) {
    return std::ifstream(path).good();
}

std::string UserStoreFolder() {
    return XdgConfigHome() + "/setup-registry";
}

}  // namespace

std::string UserStorePath() {
    return UserStoreFolder() + "/user.reg";
}

std::string MachineStorePath() {
    std::vector<std::string> dirs = XdgConfigDirs();
    for (const std::string& dir : dirs) {
        std::string path = dir + "/setup-registry/machine.reg";
        if (FileExists(path)) return path;
    }
    // With no store found anywhere, the first folder is named, as it is the one looked in first;
    // the result is empty only when XdgConfigDirs gives no folder.
    return dirs.empty() ? std::string() : dirs.front() + "/setup-registry/machine.reg";
}

std::string ReadUserString(const std::string& key, const std::string& value, const std::string& fallback) {
    return ReadFrom(UserStorePath(), key, value, fallback);
}

std::string ReadMachineString(const std::string& key, const std::string& value, const std::string& fallback) {
    return ReadFrom(MachineStorePath(), key, value, fallback);
}

bool WriteUserString(const std::string& key, const std::string& value, const std::string& text) {
    // The store keeps no zero byte (a line holding one is dropped as damaged when read).
    const auto holds_zero = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (NormalKey(key).empty() || holds_zero(key) || holds_zero(value) || holds_zero(text)) return false;
    // A missing store starts out empty, so the first write creates the file and its folders.
    std::vector<Entry> entries = LoadStore(UserStorePath()).value_or(std::vector<Entry>{});
    bool replaced = false;
    for (Entry& e : entries) {
        // Every duplicate of the value is updated, not only the first one.
        if (SameKey(e.key, key) && SameName(e.name, value)) {
            e.text = text;
            replaced = true;
        }
    }
    // A new value keeps the caller's spelling of key and name; later matching ignores case anyway.
    if (!replaced) entries.push_back({key, value, text});
    return SaveStore(UserStorePath(), entries);
}

bool DeleteUserKey(const std::string& key) {
    std::string target = NormalKey(key);
    if (target.empty()) return false;
    auto entries = LoadStore(UserStorePath());
    if (!entries) return false;
    std::vector<Entry> kept;
    for (const Entry& e : *entries) {
        std::string k = NormalKey(e.key);
        // A prefix counts only at a segment boundary: deleting software\a removes software\a\b but
        // keeps software\ab.
        bool below = k == target || (k.size() > target.size() && k.compare(0, target.size(), target) == 0 &&
                                     k[target.size()] == '\\');
        if (!below) kept.push_back(e);
    }
    // When nothing matched, the store is left untouched and the key counts as absent.
    if (kept.size() == entries->size()) return false;
    if (!kept.empty()) return SaveStore(UserStorePath(), kept);
    // Nothing of ours stays in the user's home: an empty store goes, and its folder with it.
    if (unlink(UserStorePath().c_str()) != 0) return false;
    // rmdir succeeds only when the folder is empty, so other files there keep it; its result is
    // ignored.
    rmdir(UserStoreFolder().c_str());
    return true;
}

KStoreLock::KStoreLock() {
    // A failure leaves fd_ at -1, so Held() reports false just as it does when another process
    // holds the lock.
    if (!MakeFolders(UserStoreFolder(), 0700)) return;
    fd_ = open(UserStoreFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // LOCK_NB makes a held lock fail at once instead of waiting for the other installer.
    if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

KStoreLock::~KStoreLock() {
    if (fd_ < 0) return;
    // Removed only when empty: a cancelled install must not leave the folder made for the lock.
    rmdir(UserStoreFolder().c_str());
    close(fd_);
}

#pragma once
// The registry as the installer needs it: string values under backslash-separated key paths.
// The current user's side is a store file under $XDG_CONFIG_HOME, replaced atomically on every write.
// The local machine's side is a read-only store file in the first $XDG_CONFIG_DIRS folder that has one.
// Key paths and value names are compared without regard to ASCII case, as the Windows registry does.

#include <string>

// Where the stores live (the machine store path is the first one looked for).
std::string UserStorePath();
std::string MachineStorePath();

// The value's text, or fallback when the key or the value is absent or the store cannot be read.
std::string ReadUserString(const std::string& key, const std::string& value, const std::string& fallback);
std::string ReadMachineString(const std::string& key, const std::string& value, const std::string& fallback);

// Sets the value, creating the key; false when the store cannot be written.
bool WriteUserString(const std::string& key, const std::string& value, const std::string& text);

// Deletes the key with every key and value below it; false when it does not exist or the store
// cannot be written.
bool DeleteUserKey(const std::string& key);

// Held for the length of an install or an uninstall, so that a second installer started meanwhile does
// not work on the same software at the same time: an advisory lock (flock) on the user store's folder.
// The folder is made for it when missing, and removed again on release when nothing is left in it.
class KStoreLock {
  public:
    KStoreLock();
    ~KStoreLock();
    KStoreLock(const KStoreLock&) = delete;
    KStoreLock& operator=(const KStoreLock&) = delete;
    // False when another installer holds the lock (or the folder cannot be made).
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

/*
 * Gives each test a fresh folder under /tmp, points HOME and the eight XDG variables into it, and
 * afterwards restores the environment and deletes the folder. SetUp saves each variable's earlier
 * value, or the fact that it was unset, in saved_ before overwriting it. It then builds the folder
 * tree and writes a user-dirs.dirs placing Desktop and Documents under $HOME. Derived fixtures
 * call TempHome::SetUp first, so root_ and home_ are set, and call TempHome::TearDown last.
 */
#pragma once
// A throw-away home folder with its own XDG folders, so installer tests never touch the real ones.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

class TempHome : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/koro-setup-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        home_ = root_ + "/home";
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_RUNTIME_DIR"}) {
            const char* value = getenv(name);
            // nullopt keeps an unset variable apart from one set to an empty string, so TearDown
            // can unset it again instead of leaving it empty.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        SetEnv("HOME", home_);
        SetEnv("XDG_CONFIG_HOME", home_ + "/.config");
        SetEnv("XDG_DATA_HOME", home_ + "/.local/share");
        SetEnv("XDG_CACHE_HOME", home_ + "/.cache");
        SetEnv("XDG_STATE_HOME", home_ + "/.local/state");
        SetEnv("XDG_CONFIG_DIRS", root_ + "/etc/xdg");
        SetEnv("XDG_DATA_DIRS", root_ + "/usr/share");
        SetEnv("XDG_RUNTIME_DIR", root_ + "/run");
        // Only these folders are created; .cache and .local/state are named in the environment but
        // left for the code under test to make.
        for (const char* dir : {"/home/.config", "/home/.local/share", "/etc/xdg", "/usr/share", "/run"}) {
            std::filesystem::create_directories(root_ + dir);
        }
        WriteText(home_ + "/.config/user-dirs.dirs",
                  "# written by the "
                  "test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    }

    void TearDown() override {
        for (auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    static void SetEnv(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

    static void WriteText(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A missing or unreadable file yields an empty string, because the stream simply fails.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string root_;
    std::string home_;

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

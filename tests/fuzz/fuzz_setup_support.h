#pragma once
// The installer's fuzz targets run in a temporary home of their own: HOME and every XDG folder point into
// it, so nothing they read or write touches the real desktop. Its path is fixed (PrivateHomePath) so that
// seed files can name paths inside it.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz_setup {

inline std::string& Home() {
    static std::string home;
    return home;
}

inline std::string PrivateHomePath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

inline void EnterPrivateHome(const char* name) {
    const std::string folder = PrivateHomePath(name);
    std::filesystem::remove_all(folder);
    if (!std::filesystem::create_directories(folder)) std::abort();
    Home() = folder;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder + "/.local/state").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (folder + "/etc/xdg").c_str(), 1);
    setenv("XDG_DATA_DIRS", (folder + "/usr/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);
    std::filesystem::create_directories(folder + "/.config");
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(Home(), error);
    });
}

inline void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

}  // namespace fuzz_setup

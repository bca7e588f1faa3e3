// Installs and uninstalls a 1 GiB tree of mixed file sizes, then copies it with `cp -r` and removes it
// with `rm -r`, and prints how fast the installer is against them (a ratio of 1 is as fast as cp/rm).
// Usage: bench_install [work-folder] [rounds] (default /tmp or $TMPDIR, 4 rounds); the work folder needs
// about 3 GiB free. The ratios are of the total times over all rounds.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setup/engine/install.h"
#include "setup/engine/uninstall.h"
#include "setup/platform/process_launch.h"

namespace fs = std::filesystem;

namespace {

class QuietUi : public KMessageHost, public KProgressView {
  public:
    KAnswer ShowMessage(const std::string& text, const std::string& caption, KButtons buttons,
                        KIcon) override {
        last_caption = caption;
        if (caption != "成功" && caption != "確認")
            std::fprintf(stderr, "message: %s (%s)\n", text.c_str(), caption.c_str());
        return buttons == KButtons::YesNo ? KAnswer::Yes : KAnswer::Ok;
    }
    void SetMinimized(bool) override {}
    void SetStatus(const std::string&) override {}
    void SetBarMaximum(int) override {}
    void SetBarPosition(int) override {}
    void ProcessPendingEvents() override {}
    std::string last_caption;
};

// Sizes of a game's files: many small scripts and pictures, some sounds, a few large archives.
std::vector<std::uint64_t> MixedSizes(std::uint64_t total) {
    std::vector<std::uint64_t> sizes;
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    std::uint64_t sum = 0;
    while (sum < total) {
        std::uint32_t kind = next() % 100;
        std::uint64_t size = kind < 70   ? 1 + next() % 65536                   // up to 64 KiB
                             : kind < 95 ? 65536 + next() % (4u << 20)          // up to 4 MiB
                                         : (16u << 20) + next() % (48u << 20);  // 16 to 64 MiB
        size = std::min(size, total - sum);
        sizes.push_back(size);
        sum += size;
    }
    return sizes;
}

void MakeTree(const std::string& root, std::uint64_t total) {
    std::vector<char> pattern(1 << 20);
    std::uint32_t state = 99;
    for (char& c : pattern) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    std::vector<std::uint64_t> sizes = MixedSizes(total);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::string folder = root + "/data" + std::to_string(i % 16) + "/sub" + std::to_string(i % 5);
        fs::create_directories(folder);
        std::ofstream out(folder + "/file" + std::to_string(i) + ".bin", std::ios::binary);
        for (std::uint64_t left = sizes[i]; left > 0;) {
            std::size_t part =
                static_cast<std::size_t>(std::min<std::uint64_t>(left, pattern.size() - i % 4096));
            out.write(pattern.data() + i % 4096, static_cast<std::streamsize>(part));
            left -= part;
        }
    }
    std::printf("tree: %zu files, %.0f MiB\n", sizes.size(), static_cast<double>(total) / (1 << 20));
}

std::uint64_t TreeBytes(const std::string& root) {
    std::uint64_t bytes = 0;
    if (!fs::exists(root)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    return bytes;
}

template <typename F>
double Seconds(F&& work) {
    sync();  // earlier writes are not charged to the next step
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const std::vector<std::string>& argv) {
    int process = StartProgram(argv, "", false);
    if (process > 0) WaitForProgram(process);
}

}  // namespace

int main(int argc, char** argv) {
    std::string base = argc > 1 ? argv[1] : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    std::string pattern_text = base + "/bench-install-XXXXXX";
    std::vector<char> pattern(pattern_text.begin(), pattern_text.end());
    pattern.push_back('\0');
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string work = pattern.data();
    std::string home = work + "/home";
    fs::create_directories(home + "/Desktop");
    setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        unsetenv(name);
    }
    std::string installer = work + "/installer/setup";
    fs::create_directories(work + "/installer");
    std::ofstream(work + "/installer/Setup.INI") << "[Identification]\nID=K-LNtw_Installer1\n[BasicOption]"
                                                    "\nExecFile=data0\\sub0\\file0.bin\nSoftName=bench\n";
    const std::uint64_t total = std::uint64_t{1} << 30;
    MakeTree(work + "/installer/SETUP", total);

    // The first pass over a freshly written tree is slow for whoever makes it: an untimed copy goes first.
    std::string copy_target = work + "/cp-copy";
    Run({"cp", "-r", work + "/installer/SETUP", copy_target});
    Run({"rm", "-r", copy_target});

    double install = 0, uninstall = 0, copy = 0, remove = 0;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        auto by_installer = [&] {
            QuietUi ui;
            KInstallerOption option;
            LoadSetupOptions(option, installer);
            bool cancel = false;
            PrepareInstall(option, ui);
            double in = Seconds([&] { RunInstall(cancel, option, ui, ui); });
            ok = ok && ui.last_caption == "成功" && TreeBytes(option.install_folder) >= total;
            double out = Seconds([&] { RunUninstall(cancel, option, ui, ui); });
            ok = ok && ui.last_caption == "成功" && !fs::exists(option.install_folder);
            std::printf("round %d: install %.2f s, uninstall %.2f s\n", round + 1, in, out);
            install += in;
            uninstall += out;
        };
        auto by_tools = [&] {
            double in = Seconds([&] { Run({"cp", "-r", work + "/installer/SETUP", copy_target}); });
            ok = ok && TreeBytes(copy_target) == total;
            double out = Seconds([&] { Run({"rm", "-r", copy_target}); });
            ok = ok && !fs::exists(copy_target);
            std::printf("round %d: cp -r   %.2f s, rm -r     %.2f s\n", round + 1, in, out);
            copy += in;
            remove += out;
        };
        // Taking turns at going first, so that neither always meets a busier disk.
        if (round % 2 == 0) {
            by_installer();
            by_tools();
        } else {
            by_tools();
            by_installer();
        }
    }
    std::printf("install speed / cp -r speed:   %.2f (goal >= 0.9)\n", copy / install);
    std::printf("uninstall speed / rm -r speed: %.2f\n", remove / uninstall);
    fs::remove_all(work);
    if (!ok) std::fprintf(stderr, "a step did not do its work; the figures above do not count\n");
    return ok ? 0 : 1;
}

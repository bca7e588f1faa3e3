// The archive reader on arbitrary archive files. Each input is written as "grp.dat" in a private
// temporary folder, which becomes the current directory; run the fuzzer with absolute paths.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/archive.h"
#include "game/platform/message_box.h"

namespace {

std::string g_folder;

void IgnoreMessage(const char*, const char*) {}

void RemoveFolder() {
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "koro_fuzz_archive_XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
    g_folder = folder;
    std::atexit(RemoveFolder);
    SetMessageBoxHandler(IgnoreMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("grp.dat", "wb"), std::fclose);
        if (!file || std::fwrite(data, 1, size, file.get()) != size) std::abort();
    }
    // The seeds hold members by these names, in other cases.
    for (const char* path : {"grp/a.dds", "grp/MES_3.DDS", "grp/empty.bin", "grp/missing"}) {
        std::unique_ptr<uint8_t[]> member;
        const size_t read = ReadArchiveMember(path, member);
        if (read > 0 && !member) std::abort();
        // Touch every byte so that a short buffer shows up under the address sanitizer.
        volatile uint8_t sink = 0;
        for (size_t i = 0; i < read; ++i) sink = sink ^ member[i];
    }
    return 0;
}

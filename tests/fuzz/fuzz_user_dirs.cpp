// The desktop's user-dirs.dirs on arbitrary bytes: every folder named in it, and the protected-folder
// decision that rests on them. A user folder is always absolute, and is itself protected.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "setup/platform/special_folders.h"
#include "setup/platform/xdg_base.h"
#include "tests/fuzz/fuzz_setup_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_setup::EnterPrivateHome("koro-fuzz-user-dirs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_setup::WriteInput(XdgConfigHome() + "/user-dirs.dirs", data, size);
    for (const char* name :
         {"DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC", "PICTURES", "PUBLICSHARE", "TEMPLATES", "VIDEOS"}) {
        const std::string folder = UserDirectory(name);
        if (folder.empty() || folder[0] != '/' || !IsProtectedFolder(folder)) std::abort();
    }
    for (int number = -1; number <= 8; ++number) (void)SpecialFolderPath(number);
    (void)IsProtectedFolder(fuzz_setup::Home() + "/games/korokoro");
    return 0;
}

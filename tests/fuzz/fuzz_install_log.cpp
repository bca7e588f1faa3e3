// The install log on arbitrary bytes, through the uninstall's delete decision: every line is offered for
// deletion from an install folder in a private home. Files of the install may go; a file beside the
// folder, and the file a link inside it points to, must stay whatever the log says.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setup/engine/safe_delete.h"
#include "setup/engine/text_file.h"
#include "setup/platform/special_folders.h"
#include "tests/fuzz/fuzz_setup_support.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    return fs::path(fuzz_setup::Home()) / "games" / "korokoro";
}
fs::path Outside() {
    return fs::path(fuzz_setup::Home()) / "games" / "keep.txt";
}

// The folder as an install leaves it: the program, a data file, a save folder and a link out of it.
void LayOutInstall() {
    std::error_code error;
    fs::create_directories(Folder() / "save");
    for (const char* name : {"korokoro", "grp.dat", "save/save.dat"}) std::ofstream(Folder() / name) << name;
    if (!fs::exists(Outside())) std::ofstream(Outside()) << "keep";
    fs::remove(Folder() / "outside", error);
    fs::create_symlink(Outside(), Folder() / "outside", error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_setup::EnterPrivateHome("koro-fuzz-install-log");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LayOutInstall();
    const fs::path log = Folder() / "install.log";
    fuzz_setup::WriteInput(log, data, size);
    std::vector<std::string> lines;
    const std::string owner = Folder().string();
    if (ReadTextLines(log.string(), lines) && !IsProtectedFolder(owner)) {
        for (const std::string& line : lines) (void)DeleteInstalledFile(owner, line);
    }
    if (!fs::exists(Outside())) std::abort();
    return 0;
}

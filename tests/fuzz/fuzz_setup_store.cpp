// The installer's store file (its stand-in for the registry) on arbitrary bytes, as the user's and as the
// machine's store: reading values, then writing and deleting one, which must read back as written and
// then be gone (or, holding a zero byte, be refused).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "setup/platform/registry.h"
#include "tests/fuzz/fuzz_setup_support.h"

namespace {

const char* const kKey = "Software\\Aoba\\korokoro";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_setup::EnterPrivateHome("koro-fuzz-store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_setup::WriteInput(UserStorePath(), data, size);
    fuzz_setup::WriteInput(MachineStorePath(), data, size);
    for (const char* name : {"LogFile", "Path", "ProgramFilesDir", ""}) {
        (void)ReadUserString(kKey, name, "-");
        (void)ReadMachineString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", name, "-");
    }
    const std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    // A zero byte cannot be stored: the write is refused and changes nothing.
    if (text.find('\0') != std::string::npos) {
        const std::string before = ReadUserString(kKey, "LogFile", "\x01");
        if (WriteUserString(kKey, "LogFile", text) || ReadUserString(kKey, "LogFile", "\x01") != before) std::abort();
        return 0;
    }
    if (!WriteUserString(kKey, "LogFile", text)) std::abort();
    if (ReadUserString(kKey, "logfile", "\x01") != text) std::abort();
    if (!DeleteUserKey(kKey) || ReadUserString(kKey, "LogFile", "\x01") != "\x01") std::abort();
    return 0;
}

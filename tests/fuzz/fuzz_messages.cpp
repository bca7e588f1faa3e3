// The message table on arbitrary bytes: the file as it comes, and (since only a table of the exact size
// is taken) the input repeated to that size; then messages shown in both window forms and typed out to
// their end or for a bounded number of frames.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/graphics/messages.h"
#include "game/tasks/task_list.h"
#include "tests/fuzz/fuzz_message_typing.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr size_t kTableBytes = sizeof(MessageRecord) * kMessageCount;
constexpr int kMaxFrames = 3 * kMessageTextCodes;  // one code a frame once hurried, pauses included

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::EnterPrivateFolder("koro_fuzz_messages");
    SetGroupRun(7, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::WriteInput("messages.tbl", data, size);
    if (!LoadMessageTable("messages.tbl")) {
        if (size == 0) return 0;
        std::vector<uint8_t> table(kTableBytes);
        for (size_t i = 0; i < table.size(); ++i) table[i] = data[i % size];
        fuzz_support::WriteInput("messages.tbl", table.data(), table.size());
        if (!LoadMessageTable("messages.tbl")) std::abort();
    }
    fuzz_support::TypeSampledMessages(kMaxFrames);
    return 0;
}

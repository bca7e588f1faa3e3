// The message table on arbitrary bytes: the file as it comes, and (since only a table of the exact size
// is taken) the input repeated to that size; then messages shown in both window forms and typed out to
// their end or for a bounded number of frames.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/graphics/messages.h"
#include "game/tasks/task_list.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr size_t kTableBytes = sizeof(MessageRecord) * kMessageCount;
constexpr int kMaxFrames = 3 * kMessageTextCodes;  // one code a frame once hurried, pauses included

// Every 23rd message and the last: the input repeats across the table, so these cover every record offset
// of it without typing all 189 for each input.
void TypeMessages() {
    for (int32_t message = 0; message < kMessageCount; message += message + 23 < kMessageCount ? 23 : 1) {
        if (message % 2 == 0) {
            ShowMessage(message, 360);
        } else {
            ShowMessageBoxed(message, 370);
        }
        HurryMessage();
        for (int frame = 0; frame < kMaxFrames && g_message_window != nullptr; ++frame) RunTasks();
        KillGroup(7);
        SweepTasks();
    }
}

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
    TypeMessages();
    return 0;
}

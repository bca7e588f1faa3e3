// The English text table on arbitrary bytes: the file as it comes, and a table whose records repeat the
// input and whose advances and name words are read from it within what a table may hold; then messages
// shown in both window forms and typed to their end or for a bounded number of frames, and names looked up.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/graphics/latin_text.h"
#include "game/graphics/messages.h"
#include "game/tasks/task_list.h"
#include "tests/fuzz/fuzz_message_typing.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr size_t kRecordWords = static_cast<size_t>(kMessageCount) * kLatinRecordWords;
constexpr size_t kTableWords = kRecordWords + kLatinAdvanceCodes + kLatinNameWords * 8;
constexpr int kMaxFrames = 3 * kLatinTextCodes;  // one code a frame once hurried, pauses included

// The input as little-endian words, repeated: the records, and advances of at most a cell (24 pixels in
// sixteenths). One name word, its kana and place from the input, kept on the 512-pixel sheet.
std::vector<int32_t> TableFrom(const uint8_t* data, size_t size) {
    std::vector<int32_t> words(kTableWords, -1);
    auto byte = [&](size_t i) { return data[i % size]; };
    for (size_t i = 0; i < kRecordWords; ++i) {
        words[i] = static_cast<int32_t>(byte(4 * i) | byte(4 * i + 1) << 8 | byte(4 * i + 2) << 16 |
                                        static_cast<uint32_t>(byte(4 * i + 3)) << 24);
    }
    for (size_t i = 0; i < kLatinAdvanceCodes; ++i) words[kRecordWords + i] = byte(i) % 25 * 16;
    int32_t* name = words.data() + kRecordWords + kLatinAdvanceCodes;
    for (int k = 0; k < kLatinNameKana; ++k) name[k] = byte(k) % 3 == 0 ? -1 : byte(k + 4);
    name[0] = byte(0);
    name[4] = byte(8);            // x 0 … 255
    name[5] = byte(9) % 248 * 2;  // y 0 … 494: the 16-pixel word stays on the sheet
    name[6] = 1 + byte(10);       // width 1 … 256
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::EnterPrivateFolder("koro_fuzz_latin_text");
    SetGroupRun(7, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::WriteInput("messages_en.tbl", data, size);
    if (!LoadLatinText("messages_en.tbl")) {
        if (size == 0) return 0;
        const std::vector<int32_t> table = TableFrom(data, size);
        const auto* bytes = reinterpret_cast<const uint8_t*>(table.data());
        fuzz_support::WriteInput("messages_en.tbl", bytes, table.size() * 4);
        if (!LoadLatinText("messages_en.tbl")) std::abort();
    }
    fuzz_support::TypeSampledMessages(kMaxFrames);
    for (int length = 1; length <= kLatinNameKana; ++length) {
        const int32_t kana[kLatinNameKana + 1] = {data[0 % size], data[1 % size], data[2 % size],
                                                  data[3 % size], -1};
        LatinNameFor(kana, length);
    }
    LoadLatinText("");  // the next input starts without a table
    return 0;
}

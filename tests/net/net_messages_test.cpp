/*
 * Tests EncodeNetMessage and DecodeNetMessage. The bytes start with a type byte equal to the
 * variant's index, followed by the fields in little-endian order. Decoding must give back the same
 * message. It must refuse input that is cut short, input with bytes left over, and any field
 * outside its range. Encoding gives empty bytes for a message that cannot be represented. The
 * samples sit at the edges of their ranges, and the refusal cases change one byte or field at a
 * time.
 */
#include "game/net/net_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/net/net_message_samples.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(NetMessagesTest, EveryKindDecodesBackToItself) {
    for (const NetMessage& message : test_support::SampleNetMessages()) {
        // The variant index is the only label a sample has, so it names the kind that failed.
        SCOPED_TRACE(message.index());
        const Bytes bytes = EncodeNetMessage(message);
        ASSERT_FALSE(bytes.empty());
        // The type byte is the variant index, which the decoder reads to choose the kind of
        // message.
        EXPECT_EQ(bytes[0], message.index());
        EXPECT_EQ(DecodeNetMessage(bytes), message);
    }
}

TEST(NetMessagesTest, FieldsFollowTheTypeByteLittleEndian) {
    // Hello has a four-byte magic, a two-byte protocol version, a language byte, a length byte and
    // its text. Start has a 32-bit seed, a machine count, a delay and four slot owners. Inputs has
    // a machine, a 32-bit first frame, a count byte and 32-bit words. StateHash has a 32-bit frame
    // and a 64-bit hash. StateReport has a 32-bit length before its text. Goodbye is its type byte
    // alone.
    const struct {
        NetMessage message;
        Bytes bytes;
    } cases[] = {
        {HelloMessage{1, Language::English, "1.04"}, {0, 'K', 'O', 'R', 'N', 1, 0, 1, 4, '1', '.', '0', '4'}},
        {StartMessage{0x11223344, 3, 5, {0, 1, 2, 0}}, {4, 0x44, 0x33, 0x22, 0x11, 3, 5, 0, 1, 2, 0}},
        {InputsMessage{2, 0x01020304, {0x10203040, 7}},
         {5, 2, 0x04, 0x03, 0x02, 0x01, 2, 0x40, 0x30, 0x20, 0x10, 7, 0, 0, 0}},
        {StateHashMessage{1, 7, 0x0102030405060708}, {6, 1, 7, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}},
        {StateReportMessage{2, 0x100, "ab"}, {9, 2, 0, 1, 0, 0, 2, 0, 0, 0, 'a', 'b'}},
        {GoodbyeMessage{}, {10}},
    };
    for (const auto& [message, bytes] : cases) {
        SCOPED_TRACE(message.index());
        EXPECT_EQ(EncodeNetMessage(message), bytes);
        EXPECT_EQ(DecodeNetMessage(bytes), message);
    }
}

TEST(NetMessagesTest, RefusesEveryCutAndAnExtraByte) {
    for (const NetMessage& message : test_support::SampleNetMessages()) {
        SCOPED_TRACE(message.index());
        Bytes bytes = EncodeNetMessage(message);
        // Every prefix shorter than the whole message must be refused, down to zero bytes, and so
        // must the whole message with one trailing zero byte.
        for (size_t length = 0; length < bytes.size(); ++length)
            EXPECT_FALSE(DecodeNetMessage(std::span(bytes).first(length))) << length << " bytes";
        bytes.push_back(0);
        EXPECT_FALSE(DecodeNetMessage(bytes));
    }
}

// Each case changes one accepted message, often at the edge of a range, just past that edge; the message
// before the change must decode and the one after must not.
TEST(NetMessagesTest, RefusesAFieldJustOutOfRange) {
    // These builders overwrite one byte, or four bytes least significant first, at a fixed offset.
    // Because at() throws on an offset outside the encoding, a wrong offset fails the test instead
    // of writing past the end.
    const auto set_byte = [](size_t offset, uint8_t value) {
        return [=](Bytes& bytes) { bytes.at(offset) = value; };
    };
    const auto set_le32 = [](size_t offset, uint32_t value) {
        return [=](Bytes& bytes) {
            for (size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
        };
    };
    // most_inputs is a full message's worth of words. last_full_start is the highest first frame
    // whose last word still falls on kMaxNetFrame; for example, with 64 words they run from
    // kMaxNetFrame-63 to kMaxNetFrame.
    const std::vector<uint32_t> most_inputs(kMaxInputsPerMessage, 0);
    const uint32_t last_full_start = kMaxNetFrame - (kMaxInputsPerMessage - 1);
    const struct {
        const char* name;
        NetMessage accepted;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"unknown type", GoodbyeMessage{}, set_byte(0, 14)},
        {"type 255", GoodbyeMessage{}, set_byte(0, 255)},
        // Hello: magic at 1, protocol version at 5, language at 7, version length at 8, its text at 9.
        {"bad magic", HelloMessage{1, Language::English, "1.04"}, set_byte(4, 'n')},
        {"language 2", HelloMessage{1, Language::English, "1.04"}, set_byte(7, 2)},
        {"version text longer than its bytes", HelloMessage{1, Language::English, "1.04"}, set_byte(8, 5)},
        {"version text shorter than its bytes", HelloMessage{1, Language::English, "1.04"}, set_byte(8, 3)},
        {"empty version text", HelloMessage{1, Language::English, "1"},
         [](Bytes& bytes) {
             // The length is set to 0 and the one text byte is removed, so the bytes agree and
             // only the empty length is wrong.
             bytes.at(8) = 0;
             bytes.pop_back();
         }},
        {"version text of 17", HelloMessage{1, Language::English, " ~printable edge"},
         [](Bytes& bytes) {
             // The length is raised to 17 and a printable byte is added to match, so only the
             // length breaks its cap.
             bytes.at(8) = 17;
             bytes.push_back('x');
         }},
        {"version character 0x1F", HelloMessage{1, Language::English, " ~printable edge"}, set_byte(9, 0x1F)},
        {"version character 0x7F", HelloMessage{1, Language::English, " ~printable edge"},
         set_byte(10, 0x7F)},
        {"version character 0xE3", HelloMessage{1, Language::English, " ~printable edge"},
         set_byte(11, 0xE3)},
        {"refusal reason 4", RefusalMessage{RefusalReason::AlreadyStarted}, set_byte(1, 4)},
        {"welcome to machine 0", WelcomeMessage{1}, set_byte(1, 0)},
        {"welcome to machine 4", WelcomeMessage{3}, set_byte(1, 4)},
        {"lobby of 0", LobbyMessage{1}, set_byte(1, 0)},
        {"lobby of 5", LobbyMessage{4}, set_byte(1, 5)},
        // Start: seed at 1, machines at 5, input delay at 6, slot owners at 7.
        {"start with one machine", StartMessage{0, 2, 1, {0, 0, 0, 1}},
         [](Bytes& bytes) {
             // The machine count becomes 1, and offset 10, the last slot owner, becomes 0, so that
             // no owner names a missing machine and only the count is wrong.
             bytes.at(5) = 1;
             bytes.at(10) = 0;
         }},
        {"start with five machines", StartMessage{0, 4, 1, {3, 2, 1, 0}}, set_byte(5, 5)},
        {"input delay 0", StartMessage{0, 2, 1, {0, 0, 0, 1}}, set_byte(6, 0)},
        {"input delay 31", StartMessage{0, 2, kMaxInputDelay, {0, 0, 0, 1}}, set_byte(6, 31)},
        {"slot owner equal to machines", StartMessage{0, 3, 1, {0, 1, 2, 2}}, set_byte(10, 3)},
        {"a machine owning no slot", StartMessage{0, 3, 1, {0, 1, 2, 2}}, set_byte(8, 0)},
        // Inputs: machine at 1, first frame at 2, count at 6, words at 7.
        {"inputs of machine 4", InputsMessage{3, 0, {0}}, set_byte(1, 4)},
        {"input count 0", InputsMessage{0, 0, {0}},
         [](Bytes& bytes) {
             // The count is set to 0 and the word bytes are cut off, leaving the empty count as
             // the only fault.
             bytes.at(6) = 0;
             bytes.resize(7);
         }},
        {"input count 65", InputsMessage{0, 0, most_inputs},
         [](Bytes& bytes) {
             // The count is raised to 65 and four zero bytes are added, so the bytes match the
             // count and only its size is refused.
             bytes.at(6) = 65;
             bytes.insert(bytes.end(), 4, 0);
         }},
        {"input count beyond the words", InputsMessage{0, 0, {0, 0}}, set_byte(6, 3)},
        {"first input frame past the last", InputsMessage{0, kMaxNetFrame, {0}},
         set_le32(2, kMaxNetFrame + 1)},
        {"last input frame past the last", InputsMessage{0, last_full_start, most_inputs},
         set_le32(2, last_full_start + 1)},
        {"input word with bit 29", InputsMessage{0, 0, {kInputWordMask}}, set_byte(10, 0x3F)},
        {"input word with bit 31", InputsMessage{0, 0, {0}}, set_byte(10, 0x80)},
        {"hash of machine 4", StateHashMessage{3, 0, 0}, set_byte(1, 4)},
        {"hash frame past the last", StateHashMessage{0, kMaxNetFrame, 0}, set_le32(2, kMaxNetFrame + 1)},
        {"machine 0 dropped", DroppedMessage{1, 0}, set_byte(1, 0)},
        {"machine 4 dropped", DroppedMessage{3, 0}, set_byte(1, 4)},
        {"dropped from past the last frame", DroppedMessage{1, kMaxNetFrame}, set_le32(2, kMaxNetFrame + 1)},
        {"desync past the last frame", DesyncMessage{kMaxNetFrame}, set_le32(1, kMaxNetFrame + 1)},
        // State report: machine at 1, frame at 2, length at 6, text at 10.
        {"report of machine 0", StateReportMessage{1, 0, "ab"}, set_byte(1, 0)},
        {"report of machine 4", StateReportMessage{3, 0, "ab"}, set_byte(1, 4)},
        {"report past the last frame", StateReportMessage{1, kMaxNetFrame, "ab"},
         set_le32(2, kMaxNetFrame + 1)},
        {"report longer than its bytes", StateReportMessage{1, 0, "ab"}, set_le32(6, 3)},
        {"report length near 4 GiB", StateReportMessage{1, 0, "ab"}, set_le32(6, 0xFFFFFFFF)},
        {"report over the cap", StateReportMessage{1, 0, std::string(kMaxStateReportBytes, 'r')},
         [&set_le32](Bytes& bytes) {
             // The length is one over kMaxStateReportBytes and one more byte is appended, so the
             // length agrees with the bytes and only the cap is broken.
             set_le32(6, kMaxStateReportBytes + 1)(bytes);
             bytes.push_back('r');
         }},
        // Save image: kind at 1, length at 2, bytes at 6.
        {"save image kind 3", SaveImageMessage{SaveImageKind::Unreadable, {}}, set_byte(1, 3)},
        {"no save, yet bytes", SaveImageMessage{SaveImageKind::Bytes, {7}}, set_byte(1, 0)},
        {"a save of no bytes", SaveImageMessage{SaveImageKind::None, {}}, set_byte(1, 2)},
        {"save image longer than its bytes", SaveImageMessage{SaveImageKind::Bytes, {7}}, set_le32(2, 2)},
        {"save image over the cap",
         SaveImageMessage{SaveImageKind::Bytes, std::vector<uint8_t>(kMaxSaveImageBytes, 1)},
         [&set_le32](Bytes& bytes) {
             // As with the report, the length and the bytes agree, and only kMaxSaveImageBytes is
             // exceeded.
             set_le32(2, kMaxSaveImageBytes + 1)(bytes);
             bytes.push_back(1);
         }},
    };
    for (const auto& [name, accepted, change] : cases) {
        SCOPED_TRACE(name);
        Bytes bytes = EncodeNetMessage(accepted);
        // Each accepted message must decode before the change, so the refusal afterwards can only
        // come from that change.
        ASSERT_EQ(DecodeNetMessage(bytes), accepted);
        change(bytes);
        EXPECT_FALSE(DecodeNetMessage(bytes));
    }
}

TEST(NetMessagesTest, EncodesNothingForAFieldOutOfRange) {
    // Each message can be built but not encoded. A 260-byte version would wrap its length byte.
    // Three machines leave machine 2 without a slot. There are 65 input words. A state report
    // comes from machine 0. A save of kind Bytes has no bytes.
    const NetMessage out_of_range[] = {
        HelloMessage{1, Language::English, std::string(256 + 4, 'v')},  // its length would wrap to 4
        StartMessage{0, 3, 1, {0, 0, 0, 1}},
        InputsMessage{0, 0, std::vector<uint32_t>(kMaxInputsPerMessage + 1, 0)},
        StateReportMessage{0, 0, "from the host"},
        SaveImageMessage{SaveImageKind::Bytes, {}},
    };
    for (const NetMessage& message : out_of_range) EXPECT_TRUE(EncodeNetMessage(message).empty());
}

}  // namespace

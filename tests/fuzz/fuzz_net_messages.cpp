// The network messages on arbitrary bytes, both ways. Bytes the decoder takes must be exactly what the
// encoder writes for the message they hold, and no shorter piece of them may be taken. A message built
// from the bytes' values must, once the encoder writes it, decode to itself.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "game/net/net_messages.h"

namespace {

// Bytes the decoder accepts must re-encode to exactly those bytes, and each shorter prefix must be
// refused. If 7 bytes decode, the prefixes of 0 to 6 bytes must all fail. Bytes the decoder
// refuses are not checked further.
void CheckDecoded(std::span<const uint8_t> bytes) {
    const std::optional<NetMessage> message = DecodeNetMessage(bytes);
    if (!message) return;
    if (!std::ranges::equal(EncodeNetMessage(*message), bytes)) std::abort();
    for (size_t length = 0; length < bytes.size(); ++length) {
        if (DecodeNetMessage(bytes.first(length))) std::abort();
    }
}

// Fields are drawn from the whole of their wire width, so that the encoder sees them out of range too.
void Fill(FuzzedDataProvider& data, HelloMessage& message) {
    // ConsumeIntegral draws the full width of the type. Once the input runs out, the provider
    // yields zeros and empty strings, so short inputs give mostly default fields.
    message.protocol_version = data.ConsumeIntegral<uint16_t>();
    // Any byte becomes a Language, including values with no named enumerator.
    message.language = static_cast<Language>(data.ConsumeIntegral<uint8_t>());
    // Up to one character over kMaxGameVersionLength, so a version too long to send can be
    // reached.
    message.game_version = data.ConsumeRandomLengthString(kMaxGameVersionLength + 1);
}
void Fill(FuzzedDataProvider& data, RefusalMessage& message) {
    message.reason = static_cast<RefusalReason>(data.ConsumeIntegral<uint8_t>());
}
void Fill(FuzzedDataProvider& data, WelcomeMessage& message) {
    message.machine = data.ConsumeIntegral<uint8_t>();
}
void Fill(FuzzedDataProvider& data, LobbyMessage& message) {
    message.machines = data.ConsumeIntegral<uint8_t>();
}
void Fill(FuzzedDataProvider& data, StartMessage& message) {
    message.seed = data.ConsumeIntegral<uint32_t>();
    message.machines = data.ConsumeIntegral<uint8_t>();
    message.input_delay = data.ConsumeIntegral<uint8_t>();
    for (uint8_t& owner : message.slot_owner) owner = data.ConsumeIntegral<uint8_t>();
}
void Fill(FuzzedDataProvider& data, InputsMessage& message) {
    message.machine = data.ConsumeIntegral<uint8_t>();
    message.first_frame = data.ConsumeIntegral<uint32_t>();
    // From zero inputs up to one past kMaxInputsPerMessage, with each word then drawn at full
    // width.
    message.inputs.resize(data.ConsumeIntegralInRange<size_t>(0, kMaxInputsPerMessage + 1));
    for (uint32_t& word : message.inputs) word = data.ConsumeIntegral<uint32_t>();
}
void Fill(FuzzedDataProvider& data, StateHashMessage& message) {
    message.machine = data.ConsumeIntegral<uint8_t>();
    message.frame = data.ConsumeIntegral<uint32_t>();
    message.hash = data.ConsumeIntegral<uint64_t>();
}
void Fill(FuzzedDataProvider& data, DroppedMessage& message) {
    message.machine = data.ConsumeIntegral<uint8_t>();
    message.from_frame = data.ConsumeIntegral<uint32_t>();
}
void Fill(FuzzedDataProvider& data, DesyncMessage& message) {
    message.frame = data.ConsumeIntegral<uint32_t>();
}
void Fill(FuzzedDataProvider& data, StateReportMessage& message) {
    message.machine = data.ConsumeIntegral<uint8_t>();
    message.frame = data.ConsumeIntegral<uint32_t>();
    // The rest of the input becomes the report, so nothing is left for any later draw.
    message.report = data.ConsumeRemainingBytesAsString();
}
void Fill(FuzzedDataProvider&, GoodbyeMessage&) {}
void Fill(FuzzedDataProvider& data, PingMessage& message) {
    message.sent_ms = data.ConsumeIntegral<uint32_t>();
}
void Fill(FuzzedDataProvider& data, PongMessage& message) {
    message.sent_ms = data.ConsumeIntegral<uint32_t>();
}
void Fill(FuzzedDataProvider& data, SaveImageMessage& message) {
    message.kind = static_cast<SaveImageKind>(data.ConsumeIntegral<uint8_t>());
    // As with the report, every remaining byte goes into the image.
    const std::string bytes = data.ConsumeRemainingBytesAsString();
    message.bytes.assign(bytes.begin(), bytes.end());
}

// Builds one default-constructed value of each alternative, in the variant's order, and returns a
// copy of the one at `kind`. The caller keeps `kind` below the variant's size.
template <size_t... Kinds>
NetMessage EmptyMessage(size_t kind, std::index_sequence<Kinds...>) {
    const NetMessage kinds[] = {std::variant_alternative_t<Kinds, NetMessage>()...};
    return kinds[kind];
}

void CheckEncoded(FuzzedDataProvider& data) {
    constexpr size_t kKinds = std::variant_size_v<NetMessage>;
    NetMessage message =
        EmptyMessage(data.ConsumeIntegralInRange<size_t>(0, kKinds - 1), std::make_index_sequence<kKinds>());
    std::visit([&data](auto& kind) { Fill(data, kind); }, message);
    const std::vector<uint8_t> bytes = EncodeNetMessage(message);
    // An empty encoding is not checked. Any other encoding must decode to a message equal to the
    // one built, and a failed decode compares unequal.
    if (!bytes.empty() && DecodeNetMessage(bytes) != message) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both checks read the same input: first as wire bytes, then as choices for the provider.
    CheckDecoded(std::span(data, size));
    FuzzedDataProvider provider(data, size);
    CheckEncoded(provider);
    return 0;
}

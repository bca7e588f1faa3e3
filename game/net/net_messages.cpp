// Each kind's fields are listed once, in a Walk that either a writer or a reader goes through, and its
// ranges once, in InRange, which the encoder and the decoder both ask.

#include "game/net/net_messages.h"

#include <algorithm>
#include <concepts>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "game/platform/little_endian.h"

namespace {

constexpr char kHelloMagic[4] = {'K', 'O', 'R', 'N'};

// Appends fields to a message's bytes.
class WireWriter {
  public:
    explicit WireWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    template <std::unsigned_integral T>
    void Field(T value) {
        // Writes the value low byte first, one byte per byte of T, so a uint16_t 0x1234 becomes
        // 0x34 then 0x12, the order the reader's ReadLe16 and ReadLe32 expect.
        for (size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // An enum goes on the wire as one byte; the enums these messages carry are all based on
    // uint8_t, so nothing is cut off.
    template <typename E>
    requires std::is_enum_v<E>
    void Field(E value) { Field(static_cast<uint8_t>(value)); }
    void Magic() {
        for (const char c : kHelloMagic) bytes_.push_back(static_cast<uint8_t>(c));
    }
    // EncodeNetMessage checks InRange before it walks a message, so a hello's version is at most
    // kMaxGameVersionLength bytes here and its length fits the one-byte prefix.
    void Text8(const std::string& text) { Text(static_cast<uint8_t>(text.size()), text); }
    void Text32(const std::string& text) { Text(static_cast<uint32_t>(text.size()), text); }
    void Bytes32(const std::vector<uint8_t>& bytes) {
        Field(static_cast<uint32_t>(bytes.size()));
        for (const uint8_t byte : bytes) bytes_.push_back(byte);
    }
    // At most kMaxInputsPerMessage words reach here after InRange, so the count fits its one byte.
    void Words8(const std::vector<uint32_t>& words) {
        Field(static_cast<uint8_t>(words.size()));
        for (uint32_t word : words) Field(word);
    }

  private:
    void Text(std::unsigned_integral auto length, const std::string& text) {
        Field(length);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    std::vector<uint8_t>& bytes_;
};

// Takes fields from a message's bytes. A field that runs past the end fails the reader, which then
// takes nothing more; a count is checked against the bytes left before anything is allocated for it.
class WireReader {
  public:
    // The reader only views the bytes; they must stay alive while it reads.
    explicit WireReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Whether every field was there and no byte is left over.
    bool Complete() const { return ok_ && position_ == bytes_.size(); }

    template <std::unsigned_integral T>
    void Field(T& value) {
        const std::span<const uint8_t> field = Take(sizeof(T));
        // A failed Take leaves the value as it was; Complete then reports the failure.
        if (field.empty()) return;
        if constexpr (sizeof(T) == 1) {
            value = field[0];
        } else if constexpr (sizeof(T) == 2) {
            value = ReadLe16(field.data());
        } else if constexpr (sizeof(T) == 4) {
            value = ReadLe32(field.data());
        } else {
            // A 64-bit field is two little-endian 32-bit halves, the low half first.
            value = ReadLe32(field.data()) | uint64_t{ReadLe32(field.data() + 4)} << 32;
        }
    }
    template <typename E>
    requires std::is_enum_v<E>
    void Field(E& value) {
        uint8_t raw = 0;
        Field(raw);
        value = static_cast<E>(raw);  // the enum's range is checked with the message's other fields
    }
    void Magic() {
        const std::span<const uint8_t> magic = Take(sizeof(kHelloMagic));
        // After a failed Take the span is empty and ok_ is already false, so memcmp never reads
        // through an empty span.
        if (ok_ && std::memcmp(magic.data(), kHelloMagic, sizeof(kHelloMagic)) != 0) ok_ = false;
    }
    void Text8(std::string& text) { Text<uint8_t>(text); }
    void Text32(std::string& text) { Text<uint32_t>(text); }
    void Bytes32(std::vector<uint8_t>& bytes) {
        uint32_t length = 0;
        Field(length);
        // Take checks the claimed length against the bytes left before assign allocates, so a
        // length of millions with ten bytes left only fails the reader.
        const std::span<const uint8_t> taken = Take(length);
        bytes.assign(taken.begin(), taken.end());
    }
    void Words8(std::vector<uint32_t>& words) {
        uint8_t count = 0;
        Field(count);
        // At most 255 × 4 = 1020 bytes, so the product cannot overflow; on failure the span is
        // empty and the vector ends with no words.
        const std::span<const uint8_t> bytes = Take(size_t{count} * sizeof(uint32_t));
        words.resize(bytes.size() / sizeof(uint32_t));
        for (size_t i = 0; i < words.size(); ++i) words[i] = ReadLe32(&bytes[i * sizeof(uint32_t)]);
    }

  private:
    template <std::unsigned_integral Length>
    void Text(std::string& text) {
        Length length = 0;
        Field(length);
        const std::span<const uint8_t> bytes = Take(length);
        text.assign(bytes.begin(), bytes.end());
    }
    // The next `count` bytes; none, and the reader failed, when fewer are left.
    std::span<const uint8_t> Take(size_t count) {
        // Comparing against bytes_.size() - position_ instead of position_ + count cannot wrap,
        // because position_ never passes the size. With 3 bytes left, a count of 4 fails.
        if (!ok_ || count > bytes_.size() - position_) {
            ok_ = false;
            return {};
        }
        const std::span<const uint8_t> taken = bytes_.subspan(position_, count);
        position_ += count;
        return taken;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

// A message of the kind, const when written and not when read.
template <typename M, typename Kind>
concept MessageOf = std::same_as<std::remove_const_t<M>, Kind>;

// Each Walk's field order is the wire order for both encoding and decoding; reordering or adding a
// field changes the format for every machine.
void Walk(auto& wire, MessageOf<HelloMessage> auto& message) {
    wire.Magic();
    wire.Field(message.protocol_version);
    wire.Field(message.language);
    wire.Text8(message.game_version);
}
void Walk(auto& wire, MessageOf<RefusalMessage> auto& message) {
    wire.Field(message.reason);
}
void Walk(auto& wire, MessageOf<WelcomeMessage> auto& message) {
    wire.Field(message.machine);
}
void Walk(auto& wire, MessageOf<LobbyMessage> auto& message) {
    wire.Field(message.machines);
}
void Walk(auto& wire, MessageOf<StartMessage> auto& message) {
    wire.Field(message.seed);
    wire.Field(message.machines);
    wire.Field(message.input_delay);
    // The slot owners are kPlayers single bytes with no count before them, since the array's size
    // is fixed.
    for (auto& owner : message.slot_owner) wire.Field(owner);
}
void Walk(auto& wire, MessageOf<InputsMessage> auto& message) {
    wire.Field(message.machine);
    wire.Field(message.first_frame);
    wire.Words8(message.inputs);
}
void Walk(auto& wire, MessageOf<StateHashMessage> auto& message) {
    wire.Field(message.machine);
    wire.Field(message.frame);
    wire.Field(message.hash);
}
void Walk(auto& wire, MessageOf<DroppedMessage> auto& message) {
    wire.Field(message.machine);
    wire.Field(message.from_frame);
}
void Walk(auto& wire, MessageOf<DesyncMessage> auto& message) {
    wire.Field(message.frame);
}
void Walk(auto& wire, MessageOf<StateReportMessage> auto& message) {
    wire.Field(message.machine);
    wire.Field(message.frame);
    wire.Text32(message.report);
}
void Walk(auto&, MessageOf<GoodbyeMessage> auto&) {}
void Walk(auto& wire, MessageOf<PingMessage> auto& message) {
    wire.Field(message.sent_ms);
}
void Walk(auto& wire, MessageOf<PongMessage> auto& message) {
    wire.Field(message.sent_ms);
}
void Walk(auto& wire, MessageOf<SaveImageMessage> auto& message) {
    wire.Field(message.kind);
    wire.Bytes32(message.bytes);
}

// Machine 0 is the host; IsJoiner below excludes it.
bool IsMachine(uint8_t machine) {
    return machine < kMaxNetMachines;
}
bool IsJoiner(uint8_t machine) {
    return machine >= 1 && machine < kMaxNetMachines;
}
bool IsFrame(uint64_t frame) {
    return frame <= kMaxNetFrame;
}

bool InRange(const HelloMessage& message) {
    const std::string& version = message.game_version;
    // Languages past English are refused, and the version must be 1 to kMaxGameVersionLength
    // printable ASCII characters (0x20 to 0x7E).
    return message.language <= Language::English && !version.empty() &&
           version.size() <= kMaxGameVersionLength &&
           std::ranges::all_of(version, [](char c) { return c >= 0x20 && c <= 0x7E; });
}
bool InRange(const RefusalMessage& message) {
    return message.reason <= RefusalReason::AlreadyStarted;
}
bool InRange(const WelcomeMessage& message) {
    return IsJoiner(message.machine);
}
bool InRange(const LobbyMessage& message) {
    return message.machines >= 1 && message.machines <= kMaxNetMachines;
}
bool InRange(const StartMessage& message) {
    if (message.machines < 2 || message.machines > kMaxNetMachines || message.input_delay < 1 ||
        message.input_delay > kMaxInputDelay) {
        return false;
    }
    // Each owner must be a machine of the game, and each machine from 0 to machines - 1 must own a
    // slot. With 3 machines and owners only 0 and 1, machine 2's flag stays false and the message
    // is refused.
    std::array<bool, kMaxNetMachines> owns_a_slot{};
    for (uint8_t owner : message.slot_owner) {
        if (owner >= message.machines) return false;
        owns_a_slot[owner] = true;
    }
    return std::all_of(owns_a_slot.begin(), owns_a_slot.begin() + message.machines, std::identity());
}
bool InRange(const InputsMessage& message) {
    const size_t count = message.inputs.size();
    // The last frame is summed in 64 bits so that a first_frame near the top of uint32_t cannot
    // wrap. A first_frame of kMaxNetFrame with 2 words names kMaxNetFrame + 1 and fails.
    return IsMachine(message.machine) && count >= 1 && count <= kMaxInputsPerMessage &&
           IsFrame(uint64_t{message.first_frame} + count - 1) &&
           std::ranges::all_of(message.inputs, [](uint32_t word) { return (word & ~kInputWordMask) == 0; });
}
bool InRange(const StateHashMessage& message) {
    return IsMachine(message.machine) && IsFrame(message.frame);
}
bool InRange(const DroppedMessage& message) {
    return IsJoiner(message.machine) && IsFrame(message.from_frame);
}
bool InRange(const DesyncMessage& message) {
    return IsFrame(message.frame);
}
bool InRange(const StateReportMessage& message) {
    // Only a joiner sends a report, so machine 0 is refused.
    return IsJoiner(message.machine) && IsFrame(message.frame) &&
           message.report.size() <= kMaxStateReportBytes;
}
bool InRange(const GoodbyeMessage&) {
    return true;
}
bool InRange(const PingMessage&) {
    return true;
}
bool InRange(const PongMessage&) {
    return true;
}
bool InRange(const SaveImageMessage& message) {
    // None and Unreadable carry no bytes, and any kind past Bytes is refused; Bytes needs 1 to
    // kMaxSaveImageBytes of them.
    if (message.kind != SaveImageKind::Bytes)
        return message.kind < SaveImageKind::Bytes && message.bytes.empty();
    return !message.bytes.empty() && message.bytes.size() <= kMaxSaveImageBytes;
}

template <typename Kind>
std::optional<NetMessage> DecodeKind(std::span<const uint8_t> fields) {
    Kind message;
    WireReader reader(fields);
    Walk(reader, message);
    // Complete also refuses bytes left over after the last field, so that an accepted message
    // encodes back to exactly the bytes it came from.
    if (!reader.Complete() || !InRange(message)) return std::nullopt;
    return message;
}

// The decoder of each kind, at its type byte.
template <size_t... Types>
constexpr auto KindDecoders(std::index_sequence<Types...>) {
    // One function pointer per NetMessage alternative, at that alternative's index, which is the
    // same index EncodeNetMessage writes as the type byte.
    return std::array{&DecodeKind<std::variant_alternative_t<Types, NetMessage>>...};
}
constexpr auto kKindDecoders = KindDecoders(std::make_index_sequence<std::variant_size_v<NetMessage>>());

}  // namespace

std::vector<uint8_t> EncodeNetMessage(const NetMessage& message) {
    return std::visit(
        [&message](const auto& kind) {
            std::vector<uint8_t> bytes;
            // A message out of range encodes to no bytes at all, not even a type byte.
            if (!InRange(kind)) return bytes;
            bytes.push_back(static_cast<uint8_t>(message.index()));
            WireWriter writer(bytes);
            Walk(writer, kind);
            return bytes;
        },
        message);
}

std::optional<NetMessage> DecodeNetMessage(std::span<const uint8_t> bytes) {
    // With the 14 kinds of NetMessage, a type byte of 14 or more, or an empty message, decodes to
    // nothing before any decoder runs.
    if (bytes.empty() || bytes[0] >= kKindDecoders.size()) return std::nullopt;
    return kKindDecoders[bytes[0]](bytes.subspan(1));
}

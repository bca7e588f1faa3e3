#pragma once
// The messages the machines of a network game send each other, and their bytes on the wire. A message is
// one type byte (the kind's place in NetMessage, so new kinds go at its end) followed by its fields,
// little-endian, with nothing after them. The decoder takes only what the encoder could have written:
// every field in range and the length exact, so whatever it accepts encodes back to the same bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/data/language.h"
#include "game/rules/records.h"  // kPlayers

// Bumped whenever a message changes; a joiner of another version is refused.
inline constexpr uint16_t kNetProtocolVersion = 1;

// The host is machine 0; joiners are 1 to kMaxNetMachines - 1.
inline constexpr int kMaxNetMachines = 4;
inline constexpr int kMaxInputDelay = 30;  // frames
// The last frame a message may name: almost five thousand hours at 60 frames a second.
inline constexpr uint32_t kMaxNetFrame = 1u << 30;
inline constexpr int kMaxInputsPerMessage = 64;
// The bits an input word may use; a word with any other bit set is refused.
inline constexpr uint32_t kInputWordMask = 0x1FFFFFFF;
inline constexpr uint32_t kMaxStateReportBytes = 1u << 20;
inline constexpr int kMaxGameVersionLength = 16;
// A save image is far smaller; this bounds what a host may send.
inline constexpr uint32_t kMaxSaveImageBytes = 1u << 16;

// Joiner to host, first thing after connecting. The game version is 1 to kMaxGameVersionLength
// printable ASCII characters. Any protocol version decodes, so that the host can refuse a wrong one.
struct HelloMessage {
    uint16_t protocol_version = kNetProtocolVersion;
    Language language = Language::Japanese;
    std::string game_version;
    bool operator==(const HelloMessage&) const = default;
};

enum class RefusalReason : uint8_t { WrongVersion, WrongLanguage, GameFull, AlreadyStarted };

// Host to a joiner it will not take; the connection closes after it.
struct RefusalMessage {
    RefusalReason reason = RefusalReason::WrongVersion;
    bool operator==(const RefusalMessage&) const = default;
};

// Host to a joiner it takes: the joiner's machine number.
struct WelcomeMessage {
    uint8_t machine = 1;
    bool operator==(const WelcomeMessage&) const = default;
};

// Host to joiners whenever the lobby changes: how many machines (the host's included) are in it.
struct LobbyMessage {
    uint8_t machines = 1;
    bool operator==(const LobbyMessage&) const = default;
};

// Host to joiners: the game begins. Every machine takes part in it, owning at least one player slot.
struct StartMessage {
    uint32_t seed = 0;
    uint8_t machines = 2;
    uint8_t input_delay = 1;  // frames between a person's input and the frame it is played in
    std::array<uint8_t, kPlayers> slot_owner{};
    bool operator==(const StartMessage&) const = default;
};

// One machine's input words for the frames from first_frame on (1 to kMaxInputsPerMessage of them).
struct InputsMessage {
    uint8_t machine = 0;
    uint32_t first_frame = 0;
    std::vector<uint32_t> inputs;
    bool operator==(const InputsMessage&) const = default;
};

// One machine's hash of its game state after a frame, compared with the host's.
struct StateHashMessage {
    uint8_t machine = 0;
    uint32_t frame = 0;
    uint64_t hash = 0;
    bool operator==(const StateHashMessage&) const = default;
};

// Host to joiners: a joiner has gone, and from this frame on its slots are played by the computer.
struct DroppedMessage {
    uint8_t machine = 1;
    uint32_t from_frame = 0;
    bool operator==(const DroppedMessage&) const = default;
};

// Host to joiners: the machines' states differ after this frame; everyone stops.
struct DesyncMessage {
    uint32_t frame = 0;
    bool operator==(const DesyncMessage&) const = default;
};

// Joiner to host after a desync: its view of the state at the frame, as text (at most
// kMaxStateReportBytes).
struct StateReportMessage {
    uint8_t machine = 1;
    uint32_t frame = 0;
    std::string report;
    bool operator==(const StateReportMessage&) const = default;
};

// A machine leaves the game on purpose.
struct GoodbyeMessage {
    bool operator==(const GoodbyeMessage&) const = default;
};

// Host to joiners in the lobby, answered by a PongMessage with the same time: the round trip the input
// delay is chosen from.
struct PingMessage {
    uint32_t sent_ms = 0;
    bool operator==(const PingMessage&) const = default;
};
struct PongMessage {
    uint32_t sent_ms = 0;
    bool operator==(const PongMessage&) const = default;
};

enum class SaveImageKind : uint8_t { None, Unreadable, Bytes };

// Host to joiners just before the start: the save the host's "continue" reads, so that a joiner continues
// the same game. Bytes (1 to kMaxSaveImageBytes of them) only with the kind Bytes.
struct SaveImageMessage {
    SaveImageKind kind = SaveImageKind::None;
    std::vector<uint8_t> bytes;
    bool operator==(const SaveImageMessage&) const = default;
};

using NetMessage =
    std::variant<HelloMessage, RefusalMessage, WelcomeMessage, LobbyMessage, StartMessage, InputsMessage,
                 StateHashMessage, DroppedMessage, DesyncMessage, StateReportMessage, GoodbyeMessage,
                 PingMessage, PongMessage, SaveImageMessage>;

// The message's bytes; none for a message with a field out of range, which no decoder would take.
std::vector<uint8_t> EncodeNetMessage(const NetMessage& message);

// The message in the bytes, or nothing when they are not exactly one well-formed message.
std::optional<NetMessage> DecodeNetMessage(std::span<const uint8_t> bytes);

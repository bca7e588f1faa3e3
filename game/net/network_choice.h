#pragma once
// A network game as the player asked for it: hosting one on a port, or joining one at an address.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class NetworkRole { None, Host, Join };

// The UDP port a host listens on when none is given.
inline constexpr uint16_t kDefaultNetworkPort = 41903;

struct NetworkChoice {
    NetworkRole role = NetworkRole::None;
    std::string address;  // the host to join: a name or a dotted IPv4 address; empty when hosting
    uint16_t port = kDefaultNetworkPort;
};

// A port as the player writes it: 1 to 65535, digits only.
std::optional<uint16_t> ParseNetworkPort(std::string_view text);

// "ADDRESS" or "ADDRESS:PORT" (the default port without one). The address is a host name or a dotted
// IPv4 address: letters, digits, '.', '-' and '_', 1 to 253 characters. Nothing for anything else.
std::optional<NetworkChoice> ParseJoinTarget(std::string_view text);

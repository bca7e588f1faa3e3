/*
 * Turns what the player typed into a port or a join target: ParseJoinTarget splits off any port
 * after the last colon, hands it to ParseNetworkPort, and then checks the address's characters and
 * length.
 */
#include "game/net/network_choice.h"

#include <algorithm>
#include <cctype>

std::optional<uint16_t> ParseNetworkPort(std::string_view text) {
    // Five digits at most keep the sum below 100000, so it cannot wrap before the range check
    // below.
    if (text.empty() || text.size() > 5) return std::nullopt;
    uint32_t port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + static_cast<uint32_t>(c - '0');
    }
    if (port == 0 || port > 65535) return std::nullopt;
    return static_cast<uint16_t>(port);
}

std::optional<NetworkChoice> ParseJoinTarget(std::string_view text) {
    NetworkChoice choice;
    choice.role = NetworkRole::Join;
    // The last colon is taken: in "host:12:34" the port is 34 and the address "host:12", which the
    // character check then refuses.
    const size_t colon = text.rfind(':');
    std::string_view address = text;
    if (colon != std::string_view::npos) {
        const std::optional<uint16_t> port = ParseNetworkPort(text.substr(colon + 1));
        if (!port) return std::nullopt;
        choice.port = *port;
        address = text.substr(0, colon);
    }
    const auto allowed = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
    };
    if (address.empty() || address.size() > 253 || !std::all_of(address.begin(), address.end(), allowed)) {
        return std::nullopt;
    }
    choice.address = std::string(address);
    return choice;
}

#pragma once
// Messages between machines over UDP, delivered reliably and in order: a host that others connect to, or
// a connection to one. Nothing here knows what the messages say.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct NetTransportEvent {
    enum class Kind { Connected, Received, Disconnected };
    Kind kind = Kind::Received;
    int peer = -1;  // which connection: 0 .. max_peers - 1 for a host, 0 for a connection to one
    std::vector<uint8_t> bytes;
};

// The largest message either side accepts; a longer one drops the connection.
inline constexpr size_t kMaxNetMessageBytes = 2u << 20;

class NetTransport {
  public:
    // Listens on `port` of every address of this machine for up to `max_peers` connections.
    static std::unique_ptr<NetTransport> Listen(uint16_t port, int max_peers, std::string& problem);
    // Starts connecting to `address` (a name or dotted IPv4 address) at `port`; the connection is there
    // when Poll gives Connected, and gone when it gives Disconnected.
    static std::unique_ptr<NetTransport> Connect(const std::string& address, uint16_t port,
                                                 std::string& problem);

    ~NetTransport();
    NetTransport(const NetTransport&) = delete;
    NetTransport& operator=(const NetTransport&) = delete;

    // The next thing that happened, without waiting. False when nothing did.
    bool Poll(NetTransportEvent& event);

    void Send(int peer, std::span<const uint8_t> bytes);
    // Sends what is queued now rather than at the next Poll.
    void Flush();
    // Closes the connection once what is queued for it has gone; Poll gives Disconnected then.
    void Disconnect(int peer);
    // Closes every connection at once, telling the other side.
    void DisconnectAll();
    // Waits up to `linger_ms` for the other sides to close their connections (what this side sent goes out
    // meanwhile; what arrives is dropped), then closes what is still open at once. A connection closed by
    // this side could overtake what it sent last: the other side may drop what it has not yet taken.
    void AwaitClose(uint32_t linger_ms);

  private:
    struct Host;
    explicit NetTransport(std::unique_ptr<Host> host);
    std::unique_ptr<Host> host_;
};

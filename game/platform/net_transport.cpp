/*
 * Wraps one ENet host behind NetTransport. Listen and Connect each start the library (once per
 * process), create a host with one channel, cap its packet size and queued data, and hand it to a
 * NetTransport through the private Host, whose destructor destroys it. Poll drains ENet's events
 * without blocking, and each event names its connection by its index in the host's peer array;
 * Send and Disconnect take that same index back. Timeouts are set on both sides once a peer
 * exists. To shut down, AwaitClose lingers and then ends with DisconnectAll.
 */
#include "game/platform/net_transport.h"

#include <enet/enet.h>

#include <cstdlib>

namespace {

// A connection that hears nothing for this long is given up (a machine that left without a word).
constexpr enet_uint32 kTimeoutMinimumMs = 3000;
constexpr enet_uint32 kTimeoutMaximumMs = 8000;
// Set as the host's maximumWaitingData: 8u << 20 is 8 MiB of received data ENet may hold for the
// game.
constexpr size_t kMaxQueuedBytes = 8u << 20;

// The function-local static runs enet_initialize at most once; a failed start is remembered, so
// every later call fails the same way. enet_deinitialize is registered at exit only after a
// successful start.
bool StartEnet(std::string& problem) {
    static const bool started = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!started) problem = "the network library could not start";
    return started;
}

// Applied to each host right after it is created, before any peer can send.
void Bound(ENetHost* host) {
    host->maximumPacketSize = kMaxNetMessageBytes;
    host->maximumWaitingData = kMaxQueuedBytes;
}

}  // namespace

struct NetTransport::Host {
    ENetHost* enet = nullptr;
    ~Host() {
        if (enet != nullptr) enet_host_destroy(enet);
    }
    // Maps an index back to its peer slot. Poll computes the index as the offset into the same
    // peers array, so both agree. An index out of range gives nullptr, which makes Send and
    // Disconnect do nothing.
    ENetPeer* Peer(int peer) const {
        if (peer < 0 || static_cast<size_t>(peer) >= enet->peerCount) return nullptr;
        return &enet->peers[peer];
    }
};

NetTransport::NetTransport(std::unique_ptr<Host> host) : host_(std::move(host)) {}

NetTransport::~NetTransport() = default;

std::unique_ptr<NetTransport> NetTransport::Listen(uint16_t port, int max_peers, std::string& problem) {
    if (!StartEnet(problem)) return nullptr;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    auto host = std::make_unique<Host>();
    // One channel; the two zero bandwidth limits leave ENet unlimited.
    host->enet = enet_host_create(&address, static_cast<size_t>(max_peers), 1, 0, 0);
    if (host->enet == nullptr) {
        problem = "port " + std::to_string(port) + " cannot be listened on (is another game using it?)";
        return nullptr;
    }
    Bound(host->enet);
    return std::unique_ptr<NetTransport>(new NetTransport(std::move(host)));
}

std::unique_ptr<NetTransport> NetTransport::Connect(const std::string& address, uint16_t port,
                                                    std::string& problem) {
    if (!StartEnet(problem)) return nullptr;
    ENetAddress target{};
    target.port = port;
    if (enet_address_set_host(&target, address.c_str()) != 0) {
        problem = "the address " + address + " cannot be found";
        return nullptr;
    }
    auto host = std::make_unique<Host>();
    // A nullptr address makes a client host on no chosen port, with room for a single peer.
    host->enet = enet_host_create(nullptr, 1, 1, 0, 0);
    if (host->enet == nullptr) {
        problem = "no connection can be made";
        return nullptr;
    }
    Bound(host->enet);
    ENetPeer* peer = enet_host_connect(host->enet, &target, 1, 0);
    if (peer == nullptr) {
        problem = "no connection can be made";
        return nullptr;
    }
    // A zero limit keeps ENet's own; the minimum and maximum bound how long a silent peer lasts.
    enet_peer_timeout(peer, 0, kTimeoutMinimumMs, kTimeoutMaximumMs);
    return std::unique_ptr<NetTransport>(new NetTransport(std::move(host)));
}

bool NetTransport::Poll(NetTransportEvent& event) {
    ENetEvent happened{};
    // A zero timeout never waits. Events of type NONE keep the loop going instead of ending it.
    while (enet_host_service(host_->enet, &happened, 0) > 0) {
        event.peer = static_cast<int>(happened.peer - host_->enet->peers);
        event.bytes.clear();
        switch (happened.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // The accepting side gets its peer only now, so its timeouts are set here.
                enet_peer_timeout(happened.peer, 0, kTimeoutMinimumMs, kTimeoutMaximumMs);
                event.kind = NetTransportEvent::Kind::Connected;
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                event.kind = NetTransportEvent::Kind::Disconnected;
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                event.kind = NetTransportEvent::Kind::Received;
                event.bytes.assign(happened.packet->data,
                                   happened.packet->data + happened.packet->dataLength);
                // The payload is copied into the event before the packet is freed, so the event
                // never points into ENet's memory.
                enet_packet_destroy(happened.packet);
                return true;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return false;
}

void NetTransport::Send(int peer, std::span<const uint8_t> bytes) {
    ENetPeer* to = host_->Peer(peer);
    if (to == nullptr || to->state != ENET_PEER_STATE_CONNECTED) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes the packet only when enet_peer_send succeeds; on failure it is freed here.
    if (packet != nullptr && enet_peer_send(to, 0, packet) != 0) enet_packet_destroy(packet);
}

void NetTransport::Flush() {
    enet_host_flush(host_->enet);
}

void NetTransport::Disconnect(int peer) {
    ENetPeer* to = host_->Peer(peer);
    if (to != nullptr) enet_peer_disconnect_later(to, 0);
}

void NetTransport::DisconnectAll() {
    for (size_t p = 0; p < host_->enet->peerCount; ++p) {
        ENetPeer* peer = &host_->enet->peers[p];
        // disconnect_now resets the peer at once, so Poll gives no Disconnected event for it.
        if (peer->state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(peer, 0);
    }
    enet_host_flush(host_->enet);
}

void NetTransport::AwaitClose(uint32_t linger_ms) {
    ENetHost* host = host_->enet;
    const auto open = [host] {
        for (size_t p = 0; p < host->peerCount; ++p) {
            if (host->peers[p].state == ENET_PEER_STATE_CONNECTED) return true;
        }
        return false;
    };
    // ENet's clock is 32-bit milliseconds. The signed difference keeps the test right across a
    // wrap: until = 5 and now = 0xFFFFFFF0 give 21, still in time.
    const enet_uint32 until = enet_time_get() + linger_ms;
    ENetEvent event{};
    while (open() && static_cast<int32_t>(until - enet_time_get()) > 0) {
        // Each wait lasts at most 10 ms, so open() and the deadline are checked again often. A
        // received packet is freed unread; other events are just consumed.
        if (enet_host_service(host, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
        }
    }
    DisconnectAll();
}

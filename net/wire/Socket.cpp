/*
 * Runs links over one ENet host and keeps a `Watch` beside each ENet peer slot; the slot's index
 * is the link's number. `poll` drives it all: ENet sends and receives, its events become
 * `LinkEvent`s, and then links that have gone silent are closed. A watch's `open` flag decides
 * whether `Closed` is reported, so that comes at most once per opening. Pings and silence are
 * handled here rather than by ENet, so links need regular polling.
 */
#include "net/wire/Socket.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <utility>

namespace qv::net {
namespace {

constexpr enet_uint8 kCallChannel = 0;
constexpr enet_uint8 kStateChannel = 1;
constexpr std::size_t kChannels = 2;

constexpr enet_uint32 kCheckEveryMs = 100;
constexpr enet_uint32 kPingEveryMs = 500;
// At one ping each 500 ms, about sixteen must go unanswered in a row.
constexpr enet_uint32 kSilenceMs = 8000;
/// ENet backs off so far that on a lossy line its own time-outs end healthy links; they are only the last resort.
constexpr enet_uint32 kLastResortMs = 30000;
/// ENet doubles the wait before each further retry of a reliable packet without end; on a line that loses one packet in
/// five that holds up all that follows for tens of seconds. A retry comes at least this often, and at most twice a
/// round trip after the last.
constexpr enet_uint32 kLongestRetryMs = 1000;
constexpr enet_uint32 kShortestRetryMs = 100;
constexpr std::size_t kMostQueuedPackets = 8192;
constexpr int kServerReceiveBufferBytes = 4 << 20;
/// Bounds one `poll`, so that a flood cannot keep it from returning.
constexpr std::size_t kMostEventsPerPoll = 8192;

}  // namespace

struct Socket::Host {
    struct Watch {
        bool open = false;
        enet_uint32 lastHeard = 0;
        enet_uint32 lastPinged = 0;
    };

    Host(const ENetAddress* address, int mostLinks, std::size_t mostMessageBytes) : watches(mostLinks) {
        [[maybe_unused]] static const int initialised = enet_initialize();
        enet = enet_host_create(address, mostLinks, kChannels, 0, 0);
        if (!enet) throw std::runtime_error("the address is in use or not one of this machine");
        enet->maximumPacketSize = mostMessageBytes;
        // Bounds what ENet holds for one peer until it is delivered: 128 KiB when listening, 8 MiB
        // when calling out.
        enet->maximumWaitingData = 4 * mostMessageBytes;
    }

    ~Host() {
        // Destroying the host tells the peers nothing, so each is told first; slots without a link
        // are passed over by ENet.
        for (std::size_t link = 0; link < watches.size(); ++link) enet_peer_disconnect_now(&enet->peers[link], 0);
        enet_host_destroy(enet);
    }

    ENetPeer& peer(LinkId link) const { return enet->peers[link]; }
    LinkId linkOf(const ENetPeer* peer) const { return static_cast<LinkId>(peer - enet->peers); }

    void watch(LinkId link) {
        const enet_uint32 now = enet_time_get();
        watches[link] = {true, now, now};
        // ENet restores its defaults whenever a peer slot is reset, so these settings are made
        // anew for each link. The zero keeps ENet's default retry limit.
        enet_peer_timeout(&peer(link), 0, kLastResortMs, kLastResortMs);
        // Puts ENet's own pings out of the way, since `isAlive` sends them.
        enet_peer_ping_interval(&peer(link), kLastResortMs);
    }

    // ENet raises no event for this kind of disconnect, so a caller that wants `Closed` reported
    // must add it itself.
    void abort(LinkId link) {
        watches[link].open = false;
        enet_peer_disconnect_now(&peer(link), 0);
    }

    void report(const ENetEvent& event, std::vector<LinkEvent>& events) {
        const LinkId link = linkOf(event.peer);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const ByteView bytes(event.packet->data, event.packet->dataLength);
            events.push_back({LinkEvent::Kind::Received, link, Bytes(bytes.begin(), bytes.end())});
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            // Silent for a link that was never reported as open.
            if (std::exchange(watches[link].open, false)) events.push_back({LinkEvent::Kind::Closed, link, {}});
        } else if (const bool calledOut = watches[link].open; calledOut || event.data == kProtocolVersion) {
            // A link from `open` is already watched and passes unchecked; an incoming one must
            // carry our protocol version as its connect data. Both start a fresh silence period
            // here.
            watch(link);
            // ENet would otherwise throw states away whenever the round trip wavers.
            event.peer->packetThrottleDeceleration = 0;
            events.push_back({LinkEvent::Kind::Opened, link, {}});
        } else {
            abort(link);
        }
    }

    bool isAlive(LinkId link, enet_uint32 now) {
        Watch& watched = watches[link];
        const enet_uint32 acknowledged = peer(link).lastReceiveTime;
        // ENet's time is 0 until the first acknowledgement. The comparison allows for the clock's
        // wrap and never moves `lastHeard` back behind the start of the watch.
        if (acknowledged != 0 && ENET_TIME_GREATER(acknowledged, watched.lastHeard)) watched.lastHeard = acknowledged;
        if (now - watched.lastPinged >= kPingEveryMs) {
            watched.lastPinged = now;
            // A ping is sent reliably, so its acknowledgement renews `lastReceiveTime` even on an
            // idle link.
            enet_peer_ping(&peer(link));
        }
        // A long backlog ends the link too, even if the peer still answers pings.
        return now - watched.lastHeard < kSilenceMs &&
               enet_list_size(&peer(link).outgoingCommands) < kMostQueuedPackets;
    }

    /// Also while a link is being opened: the answer to a call is retried by the side that answers.
    void keepRetrying() {
        for (LinkId link = 0; link < std::ssize(watches); ++link) {
            ENetPeer& watched = peer(link);
            if (watched.state == ENET_PEER_STATE_DISCONNECTED) continue;
            // A round trip of 30 ms gives 100, 200 ms gives 400 and 800 ms gives 1000.
            const enet_uint32 longest = std::clamp(2 * watched.roundTripTime, kShortestRetryMs, kLongestRetryMs);
            for (ENetListIterator command = enet_list_begin(&watched.sentReliableCommands);
                 command != enet_list_end(&watched.sentReliableCommands); command = enet_list_next(command)) {
                auto& sent = *reinterpret_cast<ENetOutgoingCommand*>(command);
                // Only ever shortens the wait. ENet doubles it at each resend, so this has to be
                // repeated at every check.
                sent.roundTripTimeout = std::min(sent.roundTripTimeout, longest);
            }
        }
    }

    void closeDeadLinks(std::vector<LinkEvent>& events) {
        const enet_uint32 now = enet_time_get();
        // Unsigned subtraction stays right when the millisecond clock wraps.
        if (now - lastCheck < kCheckEveryMs) return;
        lastCheck = now;
        keepRetrying();
        for (LinkId link = 0; link < std::ssize(watches); ++link) {
            if (!watches[link].open || isAlive(link, now)) continue;
            abort(link);
            events.push_back({LinkEvent::Kind::Closed, link, {}});
        }
    }

    ENetHost* enet = nullptr;
    std::vector<Watch> watches;
    enet_uint32 lastCheck = 0;
};

Socket::Socket(std::unique_ptr<Host> host) : host_(std::move(host)) {}
Socket::~Socket() = default;

Socket Socket::outgoing(int mostLinks) {
    return Socket(std::make_unique<Host>(nullptr, mostLinks, limits::kServerMessageBytes));
}

Socket Socket::listening(Address address, int mostLinks) {
    const ENetAddress bound{address.host, address.port};
    auto host = std::make_unique<Host>(&bound, mostLinks, limits::kClientMessageBytes);
    // One socket takes in the datagrams of all links, so the buffer must hold what arrives between
    // two polls.
    enet_socket_set_option(host->enet->socket, ENET_SOCKOPT_RCVBUF, kServerReceiveBufferBytes);
    return Socket(std::move(host));
}

LinkId Socket::open(Address peer) {
    const ENetAddress address{peer.host, peer.port};
    const ENetPeer* opened = enet_host_connect(host_->enet, &address, kChannels, kProtocolVersion);
    if (!opened) throw std::runtime_error("the socket has no free link");
    const LinkId link = host_->linkOf(opened);
    // Watching starts before the peer has answered: an attempt without an answer ends in `Closed`
    // after eight seconds, and the flag tells `report` that this side called.
    host_->watch(link);
    return link;
}

void Socket::closeWhenSent(LinkId link) {
    // The watch stays open, so ENet's disconnect event is still reported, and silence still ends
    // the link if the peer never answers.
    enet_peer_disconnect_later(&host_->peer(link), 0);
}

void Socket::abort(LinkId link) {
    host_->abort(link);
}

void Socket::send(LinkId link, const Packet& packet) {
    const enet_uint32 flags =
        packet.delivery == Delivery::State ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
    // Settled states share the lane of the unreliable ones, so that an older state arriving late
    // cannot replace the final value.
    const enet_uint8 channel = packet.delivery == Delivery::Reliable ? kCallChannel : kStateChannel;
    ENetPacket* queued = enet_packet_create(packet.bytes.data(), packet.bytes.size(), flags);

    // ENet has one size limit for both directions; ours is meant for what comes in.
    const std::size_t incomingLimit = std::exchange(host_->enet->maximumPacketSize, limits::kServerMessageBytes);
    // ENet takes ownership of the packet only on success.
    if (enet_peer_send(&host_->peer(link), channel, queued) != 0) enet_packet_destroy(queued);
    host_->enet->maximumPacketSize = incomingLimit;
}

void Socket::flush() {
    enet_host_flush(host_->enet);
}

std::vector<LinkEvent> Socket::poll() {
    std::vector<LinkEvent> events;
    ENetEvent event;
    while (events.size() < kMostEventsPerPoll && enet_host_service(host_->enet, &event, 0) > 0) {
        // Empties ENet's queue of waiting events before the socket is served again.
        do {
            host_->report(event, events);
        } while (enet_host_check_events(host_->enet, &event) > 0);
    }
    // Comes last, so that acknowledgements just received count before silence is judged.
    host_->closeDeadLinks(events);
    return events;
}

void Socket::wait(std::chrono::milliseconds most) const {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    enet_socket_wait(host_->enet->socket, &condition, static_cast<enet_uint32>(most.count()));
}

Address Socket::address() const {
    return {host_->enet->address.host, host_->enet->address.port};
}

Address Socket::peerAddress(LinkId link) const {
    return {host_->peer(link).address.host, host_->peer(link).address.port};
}

int Socket::roundTrip(LinkId link) const {
    const ENetPeer& peer = host_->peer(link);
    // Before the first acknowledgement ENet holds only a default estimate.
    return peer.lastReceiveTime == 0 ? 0 : static_cast<int>(peer.roundTripTime);
}

std::size_t Socket::bytesReceived() const {
    return host_->enet->totalReceivedData;
}

}  // namespace qv::net

#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "net/wire/Address.h"
#include "net/wire/Messages.h"

namespace qv::net {

/// Names a link of one socket while it is open; afterwards the number may be given to another.
using LinkId = int;

struct LinkEvent {
    enum class Kind { Opened, Received, Closed };

    Kind kind = Kind::Opened;
    LinkId link = 0;
    Bytes bytes;
};

/// A UDP socket with reliable and unreliable links to its peers, over ENet. A link whose peer falls silent, or does not
/// take what is sent to it, closes within ten seconds. Only `wait` may be called from a second thread.
class Socket {
public:
    /// A socket that only calls out.
    static Socket outgoing(int mostLinks);
    /// Throws `std::runtime_error` when the address is taken.
    static Socket listening(Address address, int mostLinks);

    /// Tells its peers that it is going, without waiting for them.
    ~Socket();

    /// The link reports `Opened` or `Closed` in a later `poll`.
    LinkId open(Address peer);
    /// Closes the link once what is queued has arrived; `Closed` follows.
    void closeWhenSent(LinkId link);
    /// Closes the link at once, with no further event.
    void abort(LinkId link);

    /// Queues a packet until the next `flush` or `poll`.
    void send(LinkId link, const Packet& packet);
    void flush();

    /// Sends and receives without blocking.
    std::vector<LinkEvent> poll();
    /// Blocks until a datagram is there to be polled, or the time is over.
    void wait(std::chrono::milliseconds most) const;

    Address address() const;
    Address peerAddress(LinkId link) const;
    /// In milliseconds; 0 until it has been measured.
    int roundTrip(LinkId link) const;
    /// The payload of all datagrams so far.
    std::size_t bytesReceived() const;

private:
    struct Host;

    explicit Socket(std::unique_ptr<Host> host);

    std::unique_ptr<Host> host_;
};

}  // namespace qv::net

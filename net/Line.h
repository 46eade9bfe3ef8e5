#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/wire/Messages.h"

namespace qv::net {

/// A client's link to one server. A thread of its own looks the name up and answers the server's pings, so a slow frame
/// or a level load neither ends the link nor counts as a bad ping. No call blocks and nothing calls back.
class Line {
public:
    /// Calls all the addresses (HOST:PORT) at once and keeps the one that answers first.
    explicit Line(std::vector<std::string> addresses);
    /// Waits a moment for a `close` to be acknowledged.
    ~Line();

    /// Queues a packet until the next `flush`.
    void send(const Packet& packet);
    void flush();
    /// What has arrived since the last call, in order.
    std::vector<Bytes> receive();

    /// Sends what is queued and then hangs up.
    void close();
    /// Hung up by either side, or never answered.
    bool ended() const;

    /// The address that answered.
    std::string address() const;
    int roundTrip() const;

private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
};

}  // namespace qv::net

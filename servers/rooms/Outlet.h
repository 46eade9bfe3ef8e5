#pragma once

#include <string_view>

#include "net/wire/Socket.h"

namespace qv::rooms {

/// Where the service's packets go: the server's socket, or a test's notebook.
class Outlet {
public:
    virtual ~Outlet() = default;

    virtual void send(net::LinkId link, const net::Packet& packet) = 0;
    /// Ends the link of a peer that has broken the rules; the service has already forgotten it.
    virtual void expel(net::LinkId link, std::string_view reason) = 0;
};

}  // namespace qv::rooms

#pragma once

#include <atomic>
#include <filesystem>

#include "servers/rooms/RoomService.h"

namespace qv::rooms {

/// The room service on a UDP port. It is the name server too, and serves every region that it does not send elsewhere.
class RoomServer final : private Outlet {
public:
    /// Reads `settings.yaml` from the folder if it is there, and `server.key`, which it makes on its first start.
    /// Throws when either is faulty or the address cannot be had.
    RoomServer(const std::filesystem::path& dataFolder, const std::string& listen);

    net::Address address() const { return socket_.address(); }

    /// Serves until `stop` is set.
    void run(const std::atomic<bool>& stop);

private:
    void send(net::LinkId link, const net::Packet& packet) override;
    void expel(net::LinkId link, std::string_view reason) override;

    net::Socket socket_;
    RoomService service_;
};

}  // namespace qv::rooms

#pragma once

#include <map>

#include "servers/rooms/RoomService.h"

namespace qv::test {

/// A room service whose peers are written by hand: no sockets, no clock. What it sends is decoded as a client would.
class ScriptedService final : private rooms::Outlet {
public:
    void open(net::LinkId link) { service_.handle({net::LinkEvent::Kind::Opened, link, {}}, now); }
    void close(net::LinkId link) { service_.handle({net::LinkEvent::Kind::Closed, link, {}}, now); }
    void say(net::LinkId link, net::Bytes bytes) {
        service_.handle({net::LinkEvent::Kind::Received, link, std::move(bytes)}, now);
    }
    void say(net::LinkId link, const net::ClientMessage& message) { say(link, net::packForServer(message).bytes); }
    /// A little longer than a room gathers its states.
    void tick() {
        now += 2 * rooms::Room::kGatherSeconds;
        service_.tick(now);
    }

    /// Takes the link through the lobby into a room, which it creates if need be.
    void seat(net::LinkId link, const std::string& room) {
        open(link);
        say(link, net::JoinLobby{});
        say(link, net::CreateRoom{room});
        if (std::holds_alternative<net::RoomRefused>(told[link].back())) say(link, net::JoinRoom{room});
    }

    net::Bytes seal(net::LinkId link, const std::string& password) {
        return net::sealPassword(password, greetings_[link].publicKey, greetings_[link].challenge);
    }

    double now = 0;
    std::map<net::LinkId, std::vector<net::ServerMessage>> told;
    std::map<net::LinkId, std::string> expelled;

private:
    void send(net::LinkId link, const net::Packet& packet) override {
        // Not a ProtocolError, which the service would take for the peer's fault.
        try {
            told[link].push_back(net::unpackFromServer(packet.bytes));
        } catch (const net::ProtocolError& error) {
            throw std::logic_error(std::string("the server sent what no client can read: ") + error.what());
        }
        if (const auto* greeting = std::get_if<net::Greeting>(&told[link].back())) greetings_[link] = *greeting;
    }

    void expel(net::LinkId link, std::string_view reason) override { expelled[link] = reason; }

    rooms::RoomService service_{*this, net::SealingKey(net::Bytes(net::SealingKey::kSeedBytes)), {}};
    std::map<net::LinkId, net::Greeting> greetings_;
};

}  // namespace qv::test

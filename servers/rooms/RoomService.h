#pragma once

#include <tuple>
#include <unordered_map>

#include "servers/rooms/Allowance.h"
#include "servers/rooms/Lobby.h"

namespace qv::rooms {

/// The room server without its socket and its clock: takes each link's bytes and answers through an `Outlet`.
/// A peer that sends rubbish, speaks out of turn or floods is expelled, and that is all that happens.
class RoomService {
public:
    RoomService(Outlet& outlet, net::SealingKey key, std::vector<net::Redirection> elsewhere);

    /// `now` is in seconds.
    void handle(const net::LinkEvent& event, double now);
    /// Sends what has been gathered long enough: states, and changes to the room lists.
    void tick(double now);

private:
    using LobbyKey = std::tuple<std::string, std::string, net::Region>;

    struct Peer {
        net::LinkId link = 0;
        net::Bytes challenge;
        LobbyKey lobbyKey;
        /// Kept while in a room; a lobby lasts as long as one of its peers.
        std::shared_ptr<Lobby> lobby;
        Room* room = nullptr;
        net::MemberId member = 0;
        Allowance messages{1000, 4000};
        Allowance bytes{128 * 1024, 512 * 1024};
        /// Each costs a key exchange, and may be a guess.
        Allowance passwords{1, 10};
    };

    void greet(net::LinkId link);
    void forget(Peer& peer);
    void receive(Peer& peer, net::ByteView bytes);
    static Lobby& lobbyOf(const Peer& peer);
    static Room& roomOf(const Peer& peer);
    std::optional<std::string> unseal(Peer& peer, const net::Bytes& sealed) const;
    void refuse(const Peer& peer, net::Refusal reason);
    static void enter(Peer& peer, Room& room, std::string name, net::Table properties);

    void handle(Peer& peer, net::JoinLobby& request);
    void handle(Peer& peer, net::CreateRoom& request);
    void handle(Peer& peer, net::JoinRoom& request);
    void handle(Peer& peer, net::CheckPassword& request);
    static void handle(Peer& peer, net::SendCall& request);
    static void handle(Peer& peer, net::RoomChange& request);
    static void handle(Peer& peer, net::MemberChange& request);
    void handle(Peer& peer, net::States& request);

    Outlet& outlet_;
    net::SealingKey key_;
    std::vector<net::Redirection> elsewhere_;
    std::unordered_map<net::LinkId, Peer> peers_;
    std::map<LobbyKey, std::shared_ptr<Lobby>> lobbies_;
    double now_ = 0;
    double listsSentAt_ = 0;
};

}  // namespace qv::rooms
